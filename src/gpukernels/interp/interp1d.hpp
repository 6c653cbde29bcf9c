// Interpolation on a one-dimensional grid of nGrid points.
//
// GridT is float or double. ValT is one of FloatTypes, and OutT is the same type or its single-precision
// form; results are computed in ValT and then converted.

#pragma once

#include "gpukernels/interp/conventions.hpp"

namespace gpuruntime {

// One vector of values. Sorted or clustered queries are the fastest.
struct Interp1dFull {
  template <class GridT, class ValT, class OutT>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, OutT* out, GridT const* grid, ValT const* values, GridT const* query,
                    size_t nGrid, size_t nQueries, InterpType method, InterpType extrapMethod,
                    OutT extrapVal) const;
  };
};

// Likewise; `grid` is interp::unitColonGrid.
struct Interp1d_ColonGrid {
  template <class GridT, class ValT, class OutT>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, OutT* out, double2 grid, ValT const* values, GridT const* query,
                    size_t nGrid, size_t nQueries, InterpType method, InterpType extrapMethod,
                    OutT extrapVal) const;
  };
};

// The nValues / nGrid whole columns of `values`, all at the same queries, whose bins an index search has put
// into binIdx. `out` gets as many columns of nQueries results. For nGrid = 0 it does nothing.
struct Interp1dNdValFull {
  template <class GridT, class ValT, class OutT>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, OutT* out, GridT const* grid, ValT const* values, GridT const* query,
                    long long const* binIdx, size_t const& nQueries, size_t const& nGrid,
                    size_t const& nValues, InterpType const& method, InterpType const& extrapMethod,
                    OutT const& extrapVal) const;
  };
};

// Likewise; `grid` is interp::unitColonGrid.
struct Interp1dNdVal_ColonGrid {
  template <class GridT, class ValT, class OutT>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, OutT* out, double2 grid, ValT const* values, GridT const* query,
                    long long const* binIdx, size_t const& nQueries, size_t const& nGrid,
                    size_t const& nValues, InterpType const& method, InterpType const& extrapMethod,
                    OutT const& extrapVal) const;
  };
};

}  // namespace gpuruntime
