// Loading shared libraries. A library's symbols are never made visible to libraries loaded after it.

#pragma once

#include <memory>
#include <string>

#include "platform/foundation/export.hpp"

namespace fl {

// Keeps one library loaded for as long as it lives.
class VX_EXPORT SharedLibrary {
 public:
  // A name without a '/' is looked for in the platform directory, then wherever the system looks. Throws the
  // host error "Vexor:library:loadFailed", whose text has the system's reason.
  explicit SharedLibrary(std::string const& file);

  // The exported function or object of that name, or null.
  template <class T>
  T* find(std::string const& name) const {
    return reinterpret_cast<T*>(address(name));
  }

  // Leaves the library loaded until the process ends.
  void keepResident() { handle_.get_deleter().resident = true; }

 private:
  struct Closer {
    void operator()(void* handle) const;
    bool resident;
  };

  void* address(std::string const& name) const;

  std::unique_ptr<void, Closer> handle_;
};

// A path as it stands; a name without a '/' with the suffix of shared libraries added.
VX_EXPORT std::string libraryFile(std::string const& nameOrPath);

}  // namespace fl

// Loads a library, found as SharedLibrary finds it, for the rest of the process. On success `*handle` becomes
// a number other than 0.
VX_EXPORT bool utLoadLibrary(char const* file, int* handle);

// The absolute path of the library or program that holds the address, or an empty text.
VX_EXPORT std::string utModuleNameFromAddress(void const* address);
