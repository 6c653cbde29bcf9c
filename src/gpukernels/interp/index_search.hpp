// The bins of a vector of queries, for FloatRealTypes: out[offset + i] becomes the bin, or code, of query[i].
//
// For a compact query set, search each dimension into the same array. The offset of a dimension is the sum of
// interp::binSegmentLength over the query vectors before it.

#pragma once

#include "gpukernels/interp/conventions.hpp"

namespace gpuruntime {

struct IndexSearch {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, long long* out, size_t offset, T const* grid, T const* query,
                    size_t nGrid, size_t nQueries) const;
  };
};

struct IndexSearch_ColonGrid {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, long long* out, size_t offset, T const* query, size_t nGrid,
                    size_t nQueries) const;
  };
};

}  // namespace gpuruntime
