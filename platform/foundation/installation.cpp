#include "platform/foundation/installation.hpp"

#include <filesystem>

#include "platform/foundation/shared_library.hpp"

namespace {

std::string findRoot() {
  std::filesystem::path const ownFile = utModuleNameFromAddress(reinterpret_cast<void const*>(&findRoot));
  return ownFile.parent_path().parent_path().parent_path();
}

}  // namespace

char const* svVexorRoot() {
  static auto const* const root = new std::string(findRoot());
  return root->c_str();
}

std::string fl::platformDirectory() { return std::string(svVexorRoot()) + "/bin/" + kArchitecture; }
