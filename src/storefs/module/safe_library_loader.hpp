#pragma once

#include <string>
#include <utility>

#include "platform/foundation/installation.hpp"
#include "platform/foundation/shared_library.hpp"

namespace builtins::util {

// Runs a library's registration and then loads the library by name, for good, so that the code of what it has
// registered cannot go away.
class SafeLibraryLoader {
 public:
  SafeLibraryLoader(std::string name, void (*initialize)(), bool addPrefix)
      : name_(std::move(name)), addPrefix_(addPrefix) {
    initialize();
    appendNameIfNeeded();
    utLoadLibrary(name_.c_str(), &handle_);
  }

  // The file name that was asked for.
  std::string const& name() const { return name_; }

 private:
  static constexpr char kPrefix[] = "libtl";

  void appendNameIfNeeded() {
    if (addPrefix_ && !name_.starts_with(kPrefix)) name_.insert(0, kPrefix);
    name_ += fl::kSharedLibrarySuffix;
  }

  std::string name_;
  int handle_ = 0;
  bool addPrefix_;
};

}  // namespace builtins::util
