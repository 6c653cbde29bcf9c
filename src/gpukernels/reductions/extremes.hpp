// Maxima and minima along a dimension, for MinMaxTypes. The sizes are those of sum_product.hpp.
//
// NaN is the result only of a line that holds nothing else. Complex values have the order of
// util/complex_order.hpp.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

struct Max {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length, size_t stride) const;
  };
};

struct Min {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length, size_t stride) const;
  };
};

// Also the one-based position of the first element that holds the result. A long line may be cut into
// `chunks` consecutive pieces of `length`; each gets a result, whose position counts from the start of the
// whole line.
struct MaxWithIndex {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, double* outIndex, T const* in, size_t n, size_t length,
                    size_t chunks, size_t stride) const;
  };
};

// Likewise.
struct MinWithIndex {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, double* outIndex, T const* in, size_t n, size_t length,
                    size_t chunks, size_t stride) const;
  };
};

}  // namespace gpuruntime
