// The one-based positions of the first or the last k elements that are not zero, in ascending order.
//
// `counts` holds, for each element, how many up to and including it are not zero: FlagNonZero, then CumSum.
// It is trusted. If there are fewer than k such elements, FindFirst leaves the rest of the outputs as they
// are, and FindLast writes nothing. The dense operations exist for AllTypes.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// Any other value makes an operation do nothing.
enum FindFirstLast : int { FindFirst = 0, FindLast = 1 };

struct Find1D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* positions, T const* data, double const* counts, size_t k,
                    size_t n, FindFirstLast which) const;
  };
};

struct Find2D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* rowsOut, double* colsOut, T const* data,
                    double const* counts, size_t k, size_t rows, size_t cols, FindFirstLast which) const;
  };
};

struct Find2DWithValue {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* rowsOut, double* colsOut, T* valuesOut, T const* data,
                    double const* counts, size_t k, size_t rows, size_t cols, FindFirstLast which) const;
  };
};

// Turns n zero-based coordinates in a matrix of `numRows` rows into one-based linear indices.
struct FindSparse1DConvertCoordsHelper {
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* indicesOut, int const* rows, int const* cols, size_t n,
                    size_t numRows) const;
  };
};

// Turns n zero-based coordinates into one-based subscripts.
struct FindSparse2DRectifyCoordsHelper {
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double* rowsOut, double* colsOut, int const* rows, int const* cols,
                    size_t n) const;
  };
};

}  // namespace gpuruntime
