// Transposes a matrix of `rows` by `columns`, for AllTypes.
//
// `out` may be `in`. A matrix that is not square then goes through a temporary copy in device memory; if that
// cannot be made, the matrix stays as it is and the failure is left in the CUDA error state.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Values move bit for bit.
struct Transpose {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns) const;
  };
};

// Also negates imaginary parts: integer ones modulo their width, whether they are signed or not.
struct CTranspose {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns) const;
  };
};

}  // namespace gpuruntime
