// Differences of neighbouring elements along one dimension, for RealAndFloatComplexTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Each element minus the one before it; integers saturate. The input is `stride` by `length` + 1 by any
// number of pages, and the n elements of the output are `stride` by `length` by as many.
struct Diff {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t stride, size_t length, size_t n) const;
  };
};

}  // namespace gpuruntime
