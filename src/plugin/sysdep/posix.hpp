// Loading with dlopen. Functions are bound lazily, and a library's symbols are visible to those loaded after
// it.

#pragma once

#include "plugin/dynamic_loader.hpp"

namespace plugin::sysdep::posix {

class VX_EXPORT default_dynamic_loader : public dynamic_loader {
 public:
  void* load_library(char const* path, std::string* error) override;
  void* find_symbol_in_library(void* handle, char const* name, std::string* error) override;
  int unload_library(void* handle, std::string* error) override;
};

}  // namespace plugin::sysdep::posix
