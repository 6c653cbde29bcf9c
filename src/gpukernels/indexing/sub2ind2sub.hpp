// Conversion between the subscripts and the linear indices of a column-major array, for double.
//
// Both count from 1. Every vector has n elements, and an output may be the very vector of an input.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// index = row + numRows * (column - 1). Nothing is truncated or checked.
struct Sub2Ind2D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* index, T const* row, T const* column,
                    size_t numRows) const;
  };
};

// index = row + numRows * (column - 1 + numColumns * (page - 1)).
struct Sub2Ind3D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* index, T const* row, T const* column, T const* page,
                    size_t numRows, size_t numColumns) const;
  };
};

// The checked conversions write the same indices, and report 1049 if an index is below 1 or a subscript above
// its extent. So fractions and NaN pass, and so does a subscript below 1 whose index is not. The two classes
// share one flag: read it before the next call of either.

struct Sub2Ind2DChecked {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* index, T const* row, T const* column, size_t numRows,
                    size_t numColumns) const;
  };

  // Waits for the stream.
  VX_EXPORT int getErrorFlag(cudaStream_t stream) const;
};

struct Sub2Ind3DChecked {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* index, T const* row, T const* column, T const* page,
                    size_t numRows, size_t numColumns, size_t numPages) const;
  };

  // Waits for the stream.
  VX_EXPORT int getErrorFlag(cudaStream_t stream) const;
};

// The inverses, unchecked. The last subscript grows without bound. The row keeps the fraction of an index,
// and all of an index that is below 1 or NaN or belongs to an array without rows.

struct Ind2Sub2D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* row, T* column, T const* index, size_t numRows) const;
  };
};

struct Ind2Sub3D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, T* row, T* column, T* page, T const* index, size_t numRows,
                    size_t numColumns) const;
  };
};

}  // namespace gpuruntime
