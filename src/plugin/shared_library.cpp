#include "plugin/shared_library.hpp"

#include <stdexcept>

namespace plugin {

shared_library shared_library::load(char const* path, boost::shared_ptr<dynamic_loader> const& loader) {
  std::string error;
  void* const handle = loader->load_library(path, &error);
  if (!handle) throw std::runtime_error(error);
  auto const unload = [loader](void* loaded) { loader->unload_library(loaded, nullptr); };
  return {loader, boost::shared_ptr<void>(handle, unload)};
}

void* shared_library::address_of(char const* name) const {
  if (!handle_) throw std::logic_error("find called after library closed");
  std::string error;
  void* const address = loader_->find_symbol_in_library(handle_.get(), name, &error);
  if (!address) throw std::runtime_error(error);
  return address;
}

}  // namespace plugin
