// The middle step of a matrix power by eigendecomposition, for FloatTypes: scales each column of the n-by-n
// eigenvector matrix v by a power that involves its eigenvalue. The caller multiplies by the inverse of v.
//
// `out` may be `v`. In a real type, a negative base with a fractional exponent gives NaN, which is not
// reported.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Column j times lambda[j]^s.
struct MPowerMatrixScalar {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* v, T const* lambda, T s, size_t n) const;
  };
};

// Column j times s^lambda[j].
struct MPowerScalarMatrix {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* v, T const* lambda, T s, size_t n) const;
  };
};

}  // namespace gpuruntime
