#pragma once

#include "platform/arrays/array.hpp"

// Prints a full double array on the console's output stream: aligned columns of five significant digits, and
// an empty line after each page. The pages of an array of more than two dimensions get a heading.
VX_EXPORT void ioPrintMatrixCompact(qxArray const* array);
