// Multiplies and divides an array by scalars, in place. Note that to "scale" is to divide.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// x = x / s, for FloatTypes.
struct ScaleInplace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* x, T s, size_t n) const;
  };
};

// x = x * s, for Real32AndFloatComplexTypes. Integers saturate.
struct TimesInplace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* x, T s, size_t n) const;
  };
};

// x = s / x, for Real32AndFloatComplexTypes. Integers are truncated; s / 0 is the bound on the side of s, or
// 0 for s = 0; and the minimum divided by -1 stays the minimum.
struct ReciprocalTimesInplace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* x, T s, size_t n) const;
  };
};

// x = x / divisor, computed in double, for FloatTypes.
struct ScaleByDoubleInplace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* x, double divisor, size_t n) const;
  };
};

// x = (x - offset) / divisor, computed in double, for FloatTypes.
struct NormalizeInplace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* x, double offset, double divisor, size_t n) const;
  };
};

}  // namespace gpuruntime
