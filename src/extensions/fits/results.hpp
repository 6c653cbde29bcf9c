// From the library's results to host arrays. All are temporaries of the running call, so the host frees them
// if the operation fails.

#pragma once

#include <fitsio.h>

#include <span>
#include <vector>

#include "platform/arrays/array.hpp"

namespace fitsext {

// All outputs of an operation, however many were asked for.
using Results = std::vector<qxArray*>;

qxArray* pack_up_handle(fitsfile* file);
qxArray* pack_up_int64(long long value);
qxArray* pack_up_empty(qxClassID id);

// A double scalar, a double row, and a cell row of strings.
qxArray* pack_up_count(long long value);
qxArray* pack_up_row(std::span<long long const> values);
qxArray* pack_up_cellstring(std::span<char* const> strings);

}  // namespace fitsext
