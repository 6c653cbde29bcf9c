// Elementwise equality of two arrays, for every pair of AllTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// out[i] is whether a[i] and b[i] are the same number; with `nansEqual`, a NaN part also equals a NaN part. A
// real value has the imaginary part 0. The comparison is exact, except that a 64-bit integer is rounded to
// double before it meets a floating value.
struct ElementwiseCompare {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, bool* out, T1 const* a, T2 const* b, bool nansEqual) const;
  };
};

}  // namespace gpuruntime
