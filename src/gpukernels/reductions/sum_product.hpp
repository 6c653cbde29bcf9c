// Sums and products along a dimension, for AllTypes. Rounding and saturation depend on the order of the
// operands, which depends on the layout and is fixed: see docs/gpukernels-reductions.md.
//
// The n elements are reduced along a dimension of `length`, whose elements lie `stride` apart; `out` gets one
// value for each line. With a stride of 1 a short last line counts; otherwise an incomplete last page is
// ignored. Nothing is written if n, length or stride is 0.

#pragma once

#include "gpukernels/util/operation.hpp"
#include "gpukernels/util/traits.hpp"

namespace gpuruntime {

template <class T>
using AsDouble = std::conditional_t<gpucommon::isComplex<T>, double2, double>;

// Integers saturate at every step, and logical values are joined by "or".
struct SumNative {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length, size_t stride) const;
  };
};

// Each element is converted first.
struct SumAsDouble {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, AsDouble<T>* out, T const* in, size_t n, size_t length,
                    size_t stride) const;
  };
};

// Real integers of up to 32 bits saturate at every step, the other integers wrap, and logical values are
// joined by "and".
struct ProdNative {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length, size_t stride) const;
  };
};

// Each element is converted first.
struct ProdAsDouble {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, AsDouble<T>* out, T const* in, size_t n, size_t length,
                    size_t stride) const;
  };
};

}  // namespace gpuruntime
