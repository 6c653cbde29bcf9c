// Writes constants and running indices into an array.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Sets the first n elements of the main diagonal to 1, for AllTypes. The rest of the matrix is not cleared.
struct Eye {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, size_t rows) const;
  };
};

// Sets n elements to `value`. T is unsigned long long or ulonglong2, and carries the bits of any type as
// wide.
struct GenericOnes {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, T value) const;
  };
};

// Counts `cycle` values up from `base`, writing each `repeat` times, and then starts again. Both counts are
// at least 1. T is double, or int, which wraps.
struct FillArrayWithRunningIndex {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, size_t repeat, size_t cycle, T base) const;
  };
};

}  // namespace gpuruntime
