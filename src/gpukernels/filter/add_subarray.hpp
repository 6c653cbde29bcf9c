// Adds an array into the leading corner of a larger one, for FloatTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Both lists of extents are in HOST memory and have `ndims` entries. The shapes must differ in one dimension
// at most, or `small` must have extent 1 in all dimensions after the first that differs. The last argument is
// ignored.
struct AddSubarrayInPlace {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* big, size_t const* bigDims, size_t ndims, T const* small,
                    size_t const* smallDims, size_t) const;
  };
};

}  // namespace gpuruntime
