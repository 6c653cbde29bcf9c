// Tests of each element, with one answer for each.
//
// A complex element is NaN or infinite if either part is, and zero if both are. NaN is not zero; -0 is.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// For FloatTypes.
struct IsNaN {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const;
  };
};

// For FloatTypes.
struct IsInf {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const;
  };
};

// For FloatTypes.
struct IsNaNOrInf {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const;
  };
};

// For AllTypes.
struct IsNonZero {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const;
  };
};

// For AllTypes.
struct IsNeitherZeroNorNaN {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const;
  };
};

// 1 for an element that is not zero, otherwise 0. For AllTypes.
struct FlagNonZero {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* out, T const* in, size_t n) const;
  };
};

// 1 for an element below zero, otherwise 0. For RealAndLogicalTypes.
struct FlagNegative {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* out, T const* in, size_t n) const;
  };
};

}  // namespace gpuruntime
