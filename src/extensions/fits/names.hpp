// The names of the library's codes. A code without a name raises unrecognizedValue.

#pragma once

#include <map>
#include <string>

#include "platform/arrays/array.hpp"

namespace fitsext {

// The constants that callers pass as modes, types and flags.
extern std::map<std::string, int> const cfitsioConstants;

qxArray* pack_up_hdu_type(int type);
qxArray* pack_up_image_type(int bitpix);

// A variable-length column's negative code has the name of its element type.
std::string typecodeToString(int code);

}  // namespace fitsext
