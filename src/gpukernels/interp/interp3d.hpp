// Interpolation of a three-dimensional array of values, one dimension after the other.
//
// T1, the type of grids and queries, is float or double. T2, that of values and results, is one of
// FloatTypes. valueSz and querySz are host arrays with the extents of `values` and the lengths of the query
// vectors. Their entry counts are not read. The compact forms take their bins from an index search.
//
// The extents go through constant memory, so calls of one operation on different streams must not overlap. If
// they cannot be copied there, the call prints a notice on standard output and does nothing else.

#pragma once

#include "gpukernels/interp/conventions.hpp"

namespace gpuruntime {

struct Interp3d_CompactQuery {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T1 const* grid1, T1 const* grid2, T1 const* grid3,
                    T2 const* values, T1 const* query1, T1 const* query2, T1 const* query3,
                    long long const* binIdx, size_t const* querySz, size_t nQueryDims, size_t const* valueSz,
                    size_t nValueDims, T2 const& extrapVal, InterpType const& method,
                    InterpType const& extrapMethod) const;
  };
};

struct Interp3d_NonCompactQuery {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T1 const* grid1, T1 const* grid2, T1 const* grid3,
                    T2 const* values, T1 const* query1, T1 const* query2, T1 const* query3,
                    size_t const* valueSz, size_t nValueDims, size_t const& nQueries, T2 const& extrapVal,
                    InterpType const& method, InterpType const& extrapMethod) const;
  };
};

struct Interp3d_CompactQuery_ColonGrid {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T2 const* values, T1 const* query1, T1 const* query2,
                    T1 const* query3, long long const* binIdx, size_t const* querySz, size_t nQueryDims,
                    size_t const* valueSz, size_t nValueDims, T2 const& extrapVal, InterpType const& method,
                    InterpType const& extrapMethod) const;
  };
};

struct Interp3d_NonCompactQuery_ColonGrid {
  template <class T1, class T2>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T2* out, T2 const* values, T1 const* query1, T1 const* query2,
                    T1 const* query3, size_t const* valueSz, size_t nValueDims, size_t const& nQueries,
                    T2 const& extrapVal, InterpType const& method, InterpType const& extrapMethod) const;
  };
};

}  // namespace gpuruntime
