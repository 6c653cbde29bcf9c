// Magnitudes, for FloatTypes. That of a complex value neither overflows nor underflows on the way. For a real
// type `out` may be `in`.

#pragma once

#include "gpukernels/util/operation.hpp"
#include "gpukernels/util/traits.hpp"

namespace gpuruntime {

// |x|
struct Abs {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComponentOf<T>* out, T const* in, size_t n) const;
  };
};

// |x|^p, with p rounded to the precision of T.
struct AbsPower {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComponentOf<T>* out, T const* in, double p,
                    size_t n) const;
  };
};

}  // namespace gpuruntime
