// The subscripts of Subsref3D, Subsasgn3D and SubsasgnScalar3D, which exist for AllTypes.
//
// Their template parameters I, J and K are the kinds of the three positions. The first is present, and no
// absent one comes before a present one: 14 combinations. Each position has three arguments:
//
//   size    the extent of the indexed array; that of the last present position is not read, so its subscripts
//           run on through the remaining dimensions
//   count   the number of subscripts, which is the extent of the selection
//   subs    the subscripts, counted from 1
//
// A single subscript takes its count from `numel`, at most 2^32; with more, `numel` is not read. Nor are the
// arguments of an absent position. Elements move bit for bit. No subscript is checked, and neither the
// subscripts nor the input may overlap the output.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

using VectorSubs = double const*;  // in device memory; each is truncated
using RangeSubs = double2;         // x, x + y, x + 2y and so on; x and y are truncated first
using NoSubs = void*;

}  // namespace gpuruntime
