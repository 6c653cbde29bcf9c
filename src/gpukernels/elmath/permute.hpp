// Reorders the dimensions of an array, for AllTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Dimension i of the output is dimension order[i] of the input, counted from 1. The three lists are in HOST
// memory. `order` is at least as long as `outSize`, and extents beyond the end of a list are 1. `out` must
// not overlap `in`.
//
// The plan of a call lies in tables on the device, so calls on different streams must not overlap. The tables
// hold 64 extents other than 1; with more, the call fails as a copy does.
struct Permute {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, size_t outRank, size_t const* outSize, T const* in,
                    size_t inRank, size_t const* inSize, size_t orderLength, size_t const* order) const;
  };
};

}  // namespace gpuruntime
