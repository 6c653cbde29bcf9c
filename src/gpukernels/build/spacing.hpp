// Evenly spaced values, for FloatTypes. The parts of complex values are spaced independently.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// n values from a to b. The last is b itself, also when it is the only one. Finite ends give finite values,
// however far apart they are.
struct Linspace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, T a, T b) const;
  };
};

// 10 raised to the values of Linspace.
struct Logspace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, T a, T b) const;
  };
};

}  // namespace gpuruntime
