// Whether a matrix has a shape, for FloatTypes. The call waits for the stream. An empty matrix has every
// shape.
//
// A test that could not be carried out answers false, and the failure stays in the CUDA error state.
// IsSymmetric has one flag on the device and the others share another: two tests on one flag must not run at
// once.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Whether the matrix is square and equals its transpose, conjugated and negated as asked. NaN equals nothing.
struct IsSymmetric {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols, bool conjugate,
                    bool negate) const;
  };
};

// Whether everything off the diagonal is zero.
struct IsDiag {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols) const;
  };
};

// Whether everything above the diagonal is zero.
struct IsTril {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols) const;
  };
};

// Whether everything below the diagonal is zero.
struct IsTriu {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols) const;
  };
};

}  // namespace gpuruntime
