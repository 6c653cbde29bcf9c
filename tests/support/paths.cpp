/*
 * Builds paths from compiled-in locations and from those the platform reports, and asks the loader
 * whether a library is present.
 */
#include "tests/support/paths.hpp"

#include <dlfcn.h>

#include "platform/foundation/installation.hpp"

namespace test {

std::string sourcePath(std::string const& relative) { return VX_SOURCE_DIR "/" + relative; }

std::string installedPath(std::string const& file) { return fl::platformDirectory() + '/' + file; }

std::string fixturePath(std::string const& file) { return svVexorRoot() + ("/fixtures/" + file); }

std::string pythonPath() { return VX_PYTHON; }

bool isLoaded(std::string const& path) {
  // RTLD_NOLOAD loads nothing, but a handle that is found counts as one more reference, which
  // dlclose gives back.
  void* const handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

}  // namespace test
