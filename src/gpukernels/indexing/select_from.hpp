// One element from each row or column of a matrix of m rows, for AllTypes.
//
// The n positions count from 1, are truncated and are not checked. Elements move bit for bit.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// out(i) = in(i, columns(i)).
struct SelectFromRows {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, T const* in, double const* columns,
                    size_t m) const;
  };
};

// out(i) = in(rows(i), i).
struct SelectFromColumns {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* out, T const* in, double const* rows, size_t m) const;
  };
};

}  // namespace gpuruntime
