// Whether doubles can serve as one-based indices: finite whole numbers of at least 1, however large.

#pragma once

#include <utility>

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// (true, the largest value or 0) if all values are valid, otherwise (false, 0). Works on the default stream,
// waits for the answer, and lets Thrust's exceptions through.
struct CheckValidFindMax {
  template <class T>
  struct VX_EXPORT Invoker {
    std::pair<bool, double> operator()(T const* values, size_t n) const;
  };
};

// One answer for each value.
struct IndexValidation {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, bool* out, T const* values) const;
  };
};

}  // namespace gpuruntime
