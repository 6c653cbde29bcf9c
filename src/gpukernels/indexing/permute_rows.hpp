// Reorders the rows of each matrix of a batch, for FloatTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Row i of out[k] is row perm[k][i] of in[k], counted from 0; a row may be taken twice. The three lists are
// device arrays of `batch` device pointers. No output may overlap an input.
struct BatchPermuteRows {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* const* out, T const* const* in, int const* const* perm,
                    size_t rows, size_t cols, size_t batch) const;
  };
};

}  // namespace gpuruntime
