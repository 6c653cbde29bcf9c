#include "platform/codegen/xform/debug_log.hpp"

#include <unistd.h>

#include <filesystem>
#include <iomanip>
#include <sstream>
#include <utility>

namespace CG {
namespace {

std::uint64_t pathCount = 0;

}  // namespace

void DebugLog::setLogDirectory(std::string directory) {
  directory_ = std::move(directory);
  mode_ = Mode::kManual;
}

std::string DebugLog::logFilePath(std::string const& stem, std::string const& extension) const {
  std::ostringstream name;
  if (usePID_) name << getpid() << '_';
  name << std::setfill('0') << std::setw(4) << ++pathCount << '_' << stem;
  if (!extension.empty()) name << '.' << extension;
  return std::filesystem::path(directory_) / name.str();
}

void DebugLog::resetCounter() { pathCount = 0; }

}  // namespace CG
