// Whether a vector is in order. These work on the default stream, wait for the answer, and let Thrust's
// exceptions through.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Ascending, with equal neighbours allowed and NaNs only at the end. For MinMaxTypes; complex values have the
// order of util/complex_order.hpp.
struct IsSortedVector {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(T const* values, size_t n) const;
  };
};

// Whether each value is less than the next, which no pair with a NaN is. For FloatRealTypes.
struct IsStronglySortedVector {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(T const* values, size_t n) const;
  };
};

}  // namespace gpuruntime
