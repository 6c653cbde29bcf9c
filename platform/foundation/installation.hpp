// Where the product lies. Every library, bundle and program is in <root>/bin/archx64.

#pragma once

#include <string>

#include "platform/foundation/export.hpp"

// The installation root: an absolute path without a trailing separator, found from this library's own file.
VX_EXPORT char const* svVexorRoot();

namespace fl {

inline constexpr char kArchitecture[] = "archx64";

#ifdef __APPLE__
inline constexpr char kSharedLibrarySuffix[] = ".dylib";
#else
inline constexpr char kSharedLibrarySuffix[] = ".so";
#endif

// <root>/bin/archx64
VX_EXPORT std::string platformDirectory();

}  // namespace fl
