// The seam between the framework and the system's dynamic linker.

#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "platform/foundation/export.hpp"

namespace plugin {

// On failure each operation puts the reason into `*error`, unless that pointer is null.
class VX_EXPORT dynamic_loader {
 public:
  dynamic_loader() = default;
  dynamic_loader(dynamic_loader const&) = delete;
  dynamic_loader& operator=(dynamic_loader const&) = delete;
  virtual ~dynamic_loader();

  // The library's handle, or null.
  virtual void* load_library(char const* path, std::string* error) = 0;
  // The symbol's address, or null.
  virtual void* find_symbol_in_library(void* handle, char const* name, std::string* error) = 0;
  // 0 on success.
  virtual int unload_library(void* handle, std::string* error) = 0;
};

// The one sysdep::posix::default_dynamic_loader of the process.
VX_EXPORT boost::shared_ptr<dynamic_loader> get_default_dynamic_loader();

// The file name that a library has on this platform: "foo" gives "libfoo.so" or "libfoo.dylib".
VX_EXPORT std::string map_library_name(std::string const& name);

}  // namespace plugin
