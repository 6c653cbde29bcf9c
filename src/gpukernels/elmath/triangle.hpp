// Triangular parts of a matrix, for AllTypes; the rest becomes zero. `out` may be `in`.
//
// Diagonal k holds the elements whose column minus row is k. It need not meet the matrix.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Keeps diagonal k and what is below it.
struct TriLower {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, std::ptrdiff_t k, size_t rows,
                    size_t columns) const;
  };
};

// Keeps diagonal k and what is above it.
struct TriUpper {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, std::ptrdiff_t k, size_t rows,
                    size_t columns) const;
  };
};

// Keeps what is below diagonal k, and sets that diagonal to 1.
struct TriLowerOneOnDiag {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, std::ptrdiff_t k, size_t rows,
                    size_t columns) const;
  };
};

}  // namespace gpuruntime
