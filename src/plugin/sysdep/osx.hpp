// How macOS names its libraries, on whatever platform this runs.

#pragma once

#include <string>

namespace plugin::sysdep::osx {

inline std::string map_library_name(std::string const& name) { return "lib" + name + ".dylib"; }

}  // namespace plugin::sysdep::osx
