// Rotation by a quarter turn, for AllTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Turns each page of `rows` by `columns` into one of `columns` by `rows`. `out` must not overlap `in`.
struct Rot90 {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns, size_t pages,
                    bool clockwise) const;
  };
};

}  // namespace gpuruntime
