#include "platform/foundation/shared_library.hpp"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>

#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/installation.hpp"

namespace {

void* openLibrary(std::string const& file) {
  std::string const installed = fl::platformDirectory() + '/' + file;
  std::error_code ignored;
  bool const isInstalled = file.find('/') == file.npos && std::filesystem::exists(installed, ignored);
  return dlopen((isInstalled ? installed : file).c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

namespace fl {

SharedLibrary::SharedLibrary(std::string const& file) : handle_(openLibrary(file), Closer{false}) {
  if (!handle_) throw except::HostError("Vexor:library:loadFailed", "Cannot load " + file + ": " + dlerror());
}

void* SharedLibrary::address(std::string const& name) const { return dlsym(handle_.get(), name.c_str()); }

void SharedLibrary::Closer::operator()(void* handle) const {
  if (!resident) dlclose(handle);
}

std::string libraryFile(std::string const& nameOrPath) {
  return nameOrPath.find('/') == nameOrPath.npos ? nameOrPath + kSharedLibrarySuffix : nameOrPath;
}

}  // namespace fl

bool utLoadLibrary(char const* file, int* handle) {
  static std::atomic<int> loadCount = 0;
  if (!openLibrary(file)) return false;
  *handle = ++loadCount;
  return true;
}

std::string utModuleNameFromAddress(void const* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
  std::error_code ignored;
  return std::filesystem::canonical(info.dli_fname, ignored);
}
