// What the preprocessor sees: files, macros and comments.

#pragma once

#include <clang/Basic/SourceLocation.h>

#include "platform/frontend/il.hpp"

namespace clang {
class Preprocessor;
}

namespace cxxfe::kernel {

// Where a location lies in a file, regardless of #line. What a macro's body yields lies where it is used.
clang::PresumedLoc physicalPlace(clang::SourceManager const& manager, clang::SourceLocation location);

class Sources {
 public:
  virtual a_source_position positionOf(clang::SourceLocation location) const = 0;

 protected:
  ~Sources() = default;
};

// Has a preprocessor that is yet to run enter what it meets into `il`. It owns the result.
Sources const& recordSources(clang::Preprocessor& preprocessor, bool keepComments, an_il_header& il);

}  // namespace cxxfe::kernel
