#include "gpukernels/interp/interp1d.hpp"
#include "gpukernels/interp/interp2d.hpp"
#include "gpukernels/interp/interp3d.hpp"
#include "gpukernels/interp/interpnd.hpp"
#include "gpukernels/interp/interpnd_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T1, class T2>
void Interpnd_CompactQuery::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T1 const** grids, T2 const* values, T1 const** queries,
    long long const* binIdx, size_t const* querySz, size_t nQueryDims, size_t const* valueSz,
    size_t nValueDims, T2 const& extrapVal, InterpType const& method, InterpType const& extrapMethod,
    size_t const& ndims) const {
  size_t const nQueries = compactQueryCount(querySz, nQueryDims);
  switch (ndims) {
    case 0:
    case 1:
      return Interp1dFull::Invoker<T1, T2, T2>()(stream, out, grids[0], values, queries[0], valueSz[0],
                                                 nQueries, method, extrapMethod, extrapVal);
    case 2:
      return Interp2d_CompactQuery::Invoker<T1, T2>()(stream, out, grids[0], grids[1], values, queries[0],
                                                      queries[1], binIdx, querySz, nQueryDims, valueSz,
                                                      nValueDims, extrapVal, method, extrapMethod);
    case 3:
      return Interp3d_CompactQuery::Invoker<T1, T2>()(
          stream, out, grids[0], grids[1], grids[2], values, queries[0], queries[1], queries[2], binIdx,
          querySz, nQueryDims, valueSz, nValueDims, extrapVal, method, extrapMethod);
    default:
      return InterpndKernel_CompactQuery_Invoker<T1 const*, T1, T2>(stream,
                                                                    {out,
                                                                     perDimension(grids, ndims),
                                                                     values,
                                                                     perDimension(queries, ndims),
                                                                     extrapVal,
                                                                     {method, extrapMethod}},
                                                                    valueSz, binIdx, querySz, nQueries,
                                                                    ndims);
  }
}

template <class T1, class T2>
void Interpnd_NonCompactQuery::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T1 const** grids, T2 const* values, T1 const** queries,
    size_t const* valueSz, size_t nValueDims, size_t const& nQueries, T2 const& extrapVal,
    InterpType const& method, InterpType const& extrapMethod, size_t const& ndims) const {
  switch (ndims) {
    case 0:
    case 1:
      return Interp1dFull::Invoker<T1, T2, T2>()(stream, out, grids[0], values, queries[0], valueSz[0],
                                                 nQueries, method, extrapMethod, extrapVal);
    case 2:
      return Interp2d_NonCompactQuery::Invoker<T1, T2>()(stream, out, grids[0], grids[1], values, queries[0],
                                                         queries[1], valueSz, nValueDims, nQueries, extrapVal,
                                                         method, extrapMethod);
    case 3:
      return Interp3d_NonCompactQuery::Invoker<T1, T2>()(
          stream, out, grids[0], grids[1], grids[2], values, queries[0], queries[1], queries[2], valueSz,
          nValueDims, nQueries, extrapVal, method, extrapMethod);
    default:
      return InterpndKernel_NonCompactQuery_Invoker<T1 const*, T1, T2>(stream,
                                                                       {out,
                                                                        perDimension(grids, ndims),
                                                                        values,
                                                                        perDimension(queries, ndims),
                                                                        extrapVal,
                                                                        {method, extrapMethod}},
                                                                       valueSz, nQueries, ndims);
  }
}

VX_INSTANTIATE(Interpnd_CompactQuery, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)
VX_INSTANTIATE(Interpnd_NonCompactQuery, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)

}  // namespace gpuruntime
