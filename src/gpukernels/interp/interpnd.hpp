// Interpolation in `ndims` dimensions, from one to interp::maxDimensions. Up to three are handed on to the
// operations for that count, and 0 counts as 1.
//
// T1, the type of grids and queries, is float or double. T2, that of values and results, is one of
// FloatTypes. valueSz and querySz are host arrays with the extents of `values` and the lengths of the query
// vectors. `grids` and `queries` are host arrays of ndims device pointers. The compact forms take their bins
// from an index search, except in one dimension, and have fewer than 2^32 results.
//
// The extents go through constant memory, so calls of one operation on different streams must not overlap. If
// they cannot be copied there, the call prints a notice on standard output and does nothing else.
// That is also what happens for too many dimensions.

#pragma once

#include "gpukernels/interp/conventions.hpp"

namespace gpuruntime {

struct Interpnd_CompactQuery {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T1 const** grids, T2 const* values, T1 const** queries,
                    long long const* binIdx, size_t const* querySz, size_t nQueryDims, size_t const* valueSz,
                    size_t nValueDims, T2 const& extrapVal, InterpType const& method,
                    InterpType const& extrapMethod, size_t const& ndims) const;
  };
};

struct Interpnd_NonCompactQuery {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T1 const** grids, T2 const* values, T1 const** queries,
                    size_t const* valueSz, size_t nValueDims, size_t const& nQueries, T2 const& extrapVal,
                    InterpType const& method, InterpType const& extrapMethod, size_t const& ndims) const;
  };
};

struct Interpnd_CompactQuery_ColonGrid {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T2 const* values, T1 const** queries,
                    long long const* binIdx, size_t const* querySz, size_t nQueryDims, size_t const* valueSz,
                    size_t nValueDims, T2 const& extrapVal, InterpType const& method,
                    InterpType const& extrapMethod, size_t const& ndims) const;
  };
};

struct Interpnd_NonCompactQuery_ColonGrid {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T2 const* values, T1 const** queries, size_t const* valueSz,
                    size_t nValueDims, size_t const& nQueries, T2 const& extrapVal, InterpType const& method,
                    InterpType const& extrapMethod, size_t const& ndims) const;
  };
};

}  // namespace gpuruntime
