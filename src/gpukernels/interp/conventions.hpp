// What the callers of all interpolation operations share: methods, grids and bins.
//
// A grid vector has at least 2 and fewer than 2^31 strictly increasing points. A colon grid has the points
// 1, 2, ..., n, so queries on it are 1-based fractional indices. Queries have the grid's type, float or
// double.
//
// A compact query set is one vector for each dimension, and stands for all their combinations, the first
// dimension fastest. A non-compact one lists its points, with one array for each coordinate.

#pragma once

#include "gpukernels/util/host_device_math.hpp"
#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// An operation takes two: `method` for queries inside the grid, and `extrapMethod` for those outside. Any
// other value gives zero. A NaN query gives NaN.
enum class InterpType : int {
  Linear = 0,     // outside, the first or last interval is continued
  Nearest = 1,    // a tie takes the upper point
  FillValue = 2,  // extrapVal outside, and zero inside
};

namespace interp {

// Bin k holds the queries from point k up to, but without, point k + 1; the last bin includes its end. These
// codes stand for the queries that lie in no bin.
inline constexpr long long BelowGrid = -1;
inline constexpr long long AboveGrid = -10;
inline constexpr long long NaNQuery = -20;

inline constexpr size_t maxDimensions = 5;

// The bins of a compact query set lie in one array, with a segment of this length for each query vector.
VX_HOST_DEVICE constexpr size_t binSegmentLength(size_t nQueries) {
  return gpucommon::hostDeviceMath::roundIntegerUpToMultipleOf(nQueries, 16);
}

// The descriptor of a colon grid: its first point, and a spacing that is taken as 1 whatever it says.
inline constexpr double2 unitColonGrid{1, 1};

}  // namespace interp
}  // namespace gpuruntime
