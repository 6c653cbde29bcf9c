// Preparing and checking grids, for FloatRealTypes.
//
// A coordinate array holds, for every point of a grid, its coordinate along dimension `dim`. Its extents are
// the host array `sizes`, of at most interp::maxDimensions entries, and `dim` lies below nSizes. It has fewer
// than 2^32 elements.
//
// The two checks wait for their answer, and need a blocking stream. Each device has one result word for each,
// so calls of one check must not overlap. A check that cannot be carried out answers that the grid is bad.

#pragma once

#include <utility>

#include "gpukernels/interp/conventions.hpp"

namespace gpuruntime {

// Takes the grid vector out of a coordinate array of `total` elements. If the extents cannot be copied to the
// device, it prints a notice on standard output and does nothing else.
struct CopyToVector {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t dim, size_t const* sizes, size_t nSizes,
                    size_t total) const;
  };
};

// First, whether some element is infinite or NaN. Second, whether some element is at least as large as the
// next.
struct CheckInfNaNAndStrictlyIncreasing {
  template <class T>
  struct VX_EXPORT Invoker {
    std::pair<bool, bool> operator()(cudaStream_t stream, T const* x, size_t const& n) const;
  };
};

// Whether a coordinate array is the grid vector repeated along all other dimensions. NaN equals nothing.
struct VerifyNDCartesianGrid {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* coordinates, T const* gridVector, size_t dim,
                    size_t const* sizes, size_t nSizes) const;
  };
};

}  // namespace gpuruntime
