// Arithmetic progressions, for RealTypes.
//
// The values are computed in double. An integer type gets them truncated, with NaN as 0; 32- and 64-bit types
// saturate, while narrower ones keep the low bits of the 32-bit value, so that 200 is -56 as a signed char.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// n values `step` apart. The first half counts up from `start` and the second down from `end`, so both ends
// are exact; the middle value of an odd n is their midpoint.
struct Colon {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, double start, double step, double end) const;
  };
};

// The n values start + i * step, each rounded once.
struct IntColon {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, double start, double step) const;
  };
};

}  // namespace gpuruntime
