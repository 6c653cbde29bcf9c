// Builds an array from copies of a smaller one, for AllTypes. Values move bit for bit.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Stacks copies of a matrix on top of each other.
struct RepmatMatrixRows {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns,
                    size_t copies) const;
  };
};

// Repeats a row `rowCopies` times downwards and `columnCopies` times to the right.
struct RepmatRowVector {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t length, size_t rowCopies,
                    size_t columnCopies) const;
  };
};

// Puts copies of a column side by side.
struct RepmatColumnVector {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t length, size_t copies) const;
  };
};

}  // namespace gpuruntime
