#include "gpukernels/interp/interp2d.hpp"

#include "gpukernels/interp/nest.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

template <class T2, class GridT, class T1>
struct Interp2DKernel_CompactQuery {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it,
                              interp::Problem<GridT, T1, T2, 2> const& problem, long long const* binIdx,
                              size_t rows, size_t columns) {
    if (!it.isInside()) return;
    size_t const valueSz[] = {rows, columns}, querySz[] = {it.nx, it.ny};
    problem.out[it.linearIndex()] = interp::interpolateCompact<2>(
        problem, valueSz, binIdx, querySz, [&](size_t d) { return d == 0 ? it.x : it.y; });
  }
};

template <class T2, class GridT, class T1>
struct Interp2DKernel_NonCompactQuery {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it,
                              interp::Problem<GridT, T1, T2, 2> const& problem, size_t rows, size_t columns) {
    if (!it.isInside()) return;
    size_t const valueSz[] = {rows, columns};
    problem.out[it.index] =
        interp::PointInterpolator<2, GridT>(problem.grids.data(), valueSz).valueAt(problem, it.index);
  }
};

template <class GridT, class T1, class T2>
void Interp2dKernel_CompactQuery_Invoker(cudaStream_t stream,
                                         interp::Problem<GridT, T1, T2, 2> const& problem,
                                         size_t const* valueSz, long long const* binIdx,
                                         size_t const* querySz) {
  elementwise2d::launchWithDeviceFunctor<Interp2DKernel_CompactQuery<T2, GridT, T1>>(
      stream, querySz[0], querySz[1], problem, binIdx, valueSz[0], valueSz[1]);
}

template <class GridT, class T1, class T2>
void Interp2dKernel_NonCompactQuery_Invoker(cudaStream_t stream,
                                            interp::Problem<GridT, T1, T2, 2> const& problem,
                                            size_t const* valueSz, size_t nQueries) {
  elementwise::launchWithDeviceFunctor<Interp2DKernel_NonCompactQuery<T2, GridT, T1>>(
      stream, nQueries, problem, valueSz[0], valueSz[1]);
}

}  // namespace

template <class T1, class T2>
void Interp2d_CompactQuery::Invoker<T1, T2>::operator()(cudaStream_t stream, T2* out, T1 const* grid1,
                                                        T1 const* grid2, T2 const* values, T1 const* query1,
                                                        T1 const* query2, long long const* binIdx,
                                                        size_t const* querySz, size_t, size_t const* valueSz,
                                                        size_t, T2 const& extrapVal, InterpType const& method,
                                                        InterpType const& extrapMethod) const {
  Interp2dKernel_CompactQuery_Invoker<T1 const*, T1, T2>(
      stream, {out, {grid1, grid2}, values, {query1, query2}, extrapVal, {method, extrapMethod}}, valueSz,
      binIdx, querySz);
}

template <class T1, class T2>
void Interp2d_NonCompactQuery::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T1 const* grid1, T1 const* grid2, T2 const* values, T1 const* query1,
    T1 const* query2, size_t const* valueSz, size_t, size_t const& nQueries, T2 const& extrapVal,
    InterpType const& method, InterpType const& extrapMethod) const {
  Interp2dKernel_NonCompactQuery_Invoker<T1 const*, T1, T2>(
      stream, {out, {grid1, grid2}, values, {query1, query2}, extrapVal, {method, extrapMethod}}, valueSz,
      nQueries);
}

template <class T1, class T2>
void Interp2d_CompactQuery_ColonGrid::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T2 const* values, T1 const* query1, T1 const* query2,
    long long const* binIdx, size_t const* querySz, size_t, size_t const* valueSz, size_t,
    T2 const& extrapVal, InterpType const& method, InterpType const& extrapMethod) const {
  Interp2dKernel_CompactQuery_Invoker<double2, T1, T2>(stream,
                                                       {out,
                                                        {interp::unitColonGrid, interp::unitColonGrid},
                                                        values,
                                                        {query1, query2},
                                                        extrapVal,
                                                        {method, extrapMethod}},
                                                       valueSz, binIdx, querySz);
}

template <class T1, class T2>
void Interp2d_NonCompactQuery_ColonGrid::Invoker<T1, T2>::operator()(
    cudaStream_t stream, T2* out, T2 const* values, T1 const* query1, T1 const* query2, size_t const* valueSz,
    size_t, size_t const& nQueries, T2 const& extrapVal, InterpType const& method,
    InterpType const& extrapMethod) const {
  Interp2dKernel_NonCompactQuery_Invoker<double2, T1, T2>(stream,
                                                          {out,
                                                           {interp::unitColonGrid, interp::unitColonGrid},
                                                           values,
                                                           {query1, query2},
                                                           extrapVal,
                                                           {method, extrapMethod}},
                                                          valueSz, nQueries);
}

VX_INSTANTIATE(Interp2d_CompactQuery, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)
VX_INSTANTIATE(Interp2d_NonCompactQuery, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)
VX_INSTANTIATE(Interp2d_CompactQuery_ColonGrid, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)
VX_INSTANTIATE(Interp2d_NonCompactQuery_ColonGrid, VX_FLOAT_REAL_TYPES, VX_FLOAT_TYPES)

}  // namespace gpuruntime
