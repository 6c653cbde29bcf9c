#include "plugin/sysdep/posix.hpp"

#include <dlfcn.h>

namespace plugin::sysdep::posix {
namespace {

void report_failure(std::string* error) {
  // The linker has nothing to say about a symbol that exists but is null.
  char const* const reason = dlerror();
  if (error) *error = reason ? reason : "the symbol's address is null";
}

}  // namespace

void* default_dynamic_loader::load_library(char const* path, std::string* error) {
  void* const handle = dlopen(path, RTLD_LAZY | RTLD_GLOBAL);
  if (!handle) report_failure(error);
  return handle;
}

void* default_dynamic_loader::find_symbol_in_library(void* handle, char const* name, std::string* error) {
  void* const address = dlsym(handle, name);
  if (!address) report_failure(error);
  return address;
}

int default_dynamic_loader::unload_library(void* handle, std::string* error) {
  int const status = dlclose(handle);
  if (status != 0) report_failure(error);
  return status;
}

}  // namespace plugin::sysdep::posix
