// Whether some element of a vector has a property. The call waits for the answer.
//
// A test that could not be carried out answers true, and the failure stays in the CUDA error state. All these
// tests share one flag on the device, so no two may run at once. The flag is copied on the default stream,
// with which `stream` must synchronise.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// For FloatTypes.
struct CheckInf {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* data, size_t const& n) const;
  };
};

// For FloatTypes.
struct CheckNaN {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* data, size_t const& n) const;
  };
};

// For FloatTypes.
struct CheckNotFinite {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* data, size_t const& n) const;
  };
};

// Whether data[i] >= data[i + 1] somewhere, which a pair with a NaN never is. For FloatRealTypes.
struct CheckNotStronglySortedAscending {
  template <class T>
  struct VX_EXPORT Invoker {
    bool operator()(cudaStream_t stream, T const* data, size_t const& n) const;
  };
};

}  // namespace gpuruntime
