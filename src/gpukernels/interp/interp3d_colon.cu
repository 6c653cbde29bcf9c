#include "gpukernels/interp/interp3d.hpp"
#include "gpukernels/interp/interp3d_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T1, class T2>
void Interp3d_CompactQuery_ColonGrid::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T2 const* values, T1 const* query1, T1 const* query2, T1 const* query3,
    long long const* binIdx, size_t const* querySz, size_t, size_t const* valueSz, size_t,
    T2 const& extrapVal, InterpType const& method, InterpType const& extrapMethod) const {
  Interp3dKernel_CompactQuery_Invoker<double2, T1, T2>(
      stream,
      {out,
       {interp::unitColonGrid, interp::unitColonGrid, interp::unitColonGrid},
       values,
       {query1, query2, query3},
       extrapVal,
       {method, extrapMethod}},
      valueSz, binIdx, querySz);
}

template <class T1, class T2>
void Interp3d_NonCompactQuery_ColonGrid::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T2 const* values, T1 const* query1, T1 const* query2, T1 const* query3,
    size_t const* valueSz, size_t, size_t const& nQueries, T2 const& extrapVal, InterpType const& method,
    InterpType const& extrapMethod) const {
  Interp3dKernel_NonCompactQuery_Invoker<double2, T1, T2>(
      stream,
      {out,
       {interp::unitColonGrid, interp::unitColonGrid, interp::unitColonGrid},
       values,
       {query1, query2, query3},
       extrapVal,
       {method, extrapMethod}},
      valueSz, nQueries);
}

VX_INSTANTIATE(Interp3d_CompactQuery_ColonGrid, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)
VX_INSTANTIATE(Interp3d_NonCompactQuery_ColonGrid, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)

}  // namespace gpuruntime
