// Logical reductions and counts along a dimension. The sizes are those of sum_product.hpp; an operation
// without `stride` has a stride of 1.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Whether no element is zero. For AllTypes.
struct All {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length,
                    size_t stride) const;
  };
};

// Whether some element is neither zero nor NaN. For AllTypes.
struct Any {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length,
                    size_t stride) const;
  };
};

// NaN counts. For AllTypes.
struct CountNonZero {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* out, T const* in, size_t n, size_t length) const;
  };
};

// For FloatTypes.
struct HasInf {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length) const;
  };
};

// For FloatTypes.
struct HasNaN {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length) const;
  };
};

// For FloatTypes.
struct HasNaNOrInf {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length) const;
  };
};

}  // namespace gpuruntime
