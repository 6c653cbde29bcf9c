// Moves n elements between a vector and a diagonal of a matrix, for AllTypes.
//
// Diagonal k holds the elements whose column minus row is k, and must have at least n of them.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// The rest of the matrix is not cleared.
struct DiagVecToMat {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* matrix, T const* vector, size_t rows, std::ptrdiff_t k,
                    size_t n) const;
  };
};

struct DiagMatToVec {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* vector, T const* matrix, size_t rows, std::ptrdiff_t k,
                    size_t n) const;
  };
};

}  // namespace gpuruntime
