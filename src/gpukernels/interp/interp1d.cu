#include "gpukernels/interp/interp1d.hpp"

#include "gpukernels/interp/staging.hpp"
#include "gpukernels/interp/step.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

using gpucommon::hostDeviceMath::ceiledIntegerDivision;

namespace interp {
namespace {

// One thread's run of queries. It keeps the last bin, as a hint, and the values at its ends.
template <class OutT, class GridT, class ValT>
class CachingInterpolator {
 public:
  VX_DEVICE CachingInterpolator(GridT const* grid, ValT const* values, size_t nGrid, OutT extrapVal,
                                Methods methods)
      : search_(grid, nGrid),
        grid_(grid),
        values_(values),
        nGrid_(nGrid),
        extrapVal_(extrapVal),
        methods_(methods) {}

  VX_DEVICE OutT operator()(GridT q) {
    if (std::isnan(q)) return notANumber<OutT>();
    long long const bin = search_.find(q);
    auto const step = planStep(grid_, q, bin, nGrid_, methods_);
    if (bin != cachedBin_) {
      cachedBin_ = bin;
      ya_ = __ldg(values_ + step.interval);
      yb_ = __ldg(values_ + step.interval + 1);
    }
    return interpolateCachedVal(step, ya_, yb_, extrapVal_);
  }

 private:
  BinSearch<GridT const*> search_;
  GridT const* grid_;
  ValT const* values_;
  size_t nGrid_;
  OutT extrapVal_;
  Methods methods_;
  long long cachedBin_ = NaNQuery;  // the one result that no search here can have
  ValT ya_{}, yb_{};
};

template <class OutT, class GridT, size_t capacity>
struct Staging {
  VX_DEVICE OutT* results() { return outValInShm; }

  GridT queryInShm[capacity];
  OutT outValInShm[capacity];
};

// Results of the queries' own type take their place.
template <class T, size_t capacity>
struct Staging<T, T, capacity> {
  VX_DEVICE T* results() { return queryInShm; }

  T queryInShm[capacity];
};

template <class OutT, class GridT, class ValT>
struct Interp1DKernel {
  // These keep each staging array within 7680 bytes.
  static constexpr size_t widestElement = sizeof(OutT) > sizeof(GridT) ? sizeof(OutT) : sizeof(GridT);
  static constexpr size_t queriesPerThread = widestElement == 16 ? 3 : widestElement == 8 ? 5 : 7;
  static constexpr size_t blockSize = widestElement == 16 ? 160 : widestElement == 8 ? 192 : 256;

  static VX_DEVICE void apply(cuda::Block<cuda::Fixed1DBlockIterator> const& block, OutT* out,
                              GridT const* grid, ValT const* values, GridT const* query, size_t nGrid,
                              size_t nQueries, OutT extrapVal, Methods methods) {
    constexpr size_t capacity = blockSize * queriesPerThread;
    auto& staging = block.shared<Staging<OutT, GridT, capacity>>();
    mapStaged<blockSize, capacity, queriesPerThread>(
        block, out, query, block.blockIndex * capacity, nQueries, staging.queryInShm, staging.results(),
        [&] { return CachingInterpolator<OutT, GridT, ValT>(grid, values, nGrid, extrapVal, methods); });
  }
};

template <class OutT, class GridT, class ValT>
struct Interp1DKernel_ColonGrid {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, OutT* out, double2 grid,
                              ValT const* values, GridT const* query, size_t nGrid, OutT extrapVal,
                              Methods methods) {
    if (!it.isInside()) return;
    GridT const q = __ldg(query + it.index);
    auto const step = planStep(grid, q, findQueryBinIdxInColonGrid(q, nGrid), nGrid, methods);
    out[it.index] = interpolate(step, values, extrapVal);
  }
};

// A thread takes one query in several columns, which lie a block's height apart.
template <class OutT, class GridForm, class GridT, class ValT>
struct Interp1DKernel_NdValue {
  static constexpr size_t blockWidth = 64, blockHeight = 4, columnsPerThread = 10;

  static VX_DEVICE void apply(cuda::Fixed2DBlockIterator const& it, OutT* out, GridForm grid,
                              ValT const* values, GridT const* query, long long const* binIdx, size_t nCols,
                              size_t nGrid, OutT extrapVal, Methods methods) {
    size_t const i = it.x(), nQueries = it.nx;
    size_t column = it.blockY * blockHeight * columnsPerThread + it.threadY;
    if (i >= nQueries || column >= nCols) return;
    auto const step = planStep(grid, __ldg(query + i), __ldg(binIdx + i), nGrid, methods);
    for (size_t j = 0; j < columnsPerThread && column < nCols; ++j, column += blockHeight) {
      out[column * nQueries + i] = interpolate(step, values + column * nGrid, extrapVal);
    }
  }
};

template <class OutT, class GridForm, class GridT, class ValT>
void interpolateColumns(cudaStream_t stream, OutT* out, GridForm grid, ValT const* values, GridT const* query,
                        long long const* binIdx, size_t nQueries, size_t nGrid, size_t nValues,
                        Methods methods, OutT extrapVal) {
  using Kernel = Interp1DKernel_NdValue<OutT, GridForm, GridT, ValT>;
  if (nGrid == 0) return;
  size_t const nCols = nValues / nGrid;
  fixed2dblock::launchWithDeviceFunctor<Kernel>(
      stream, nQueries, ceiledIntegerDivision(nCols, Kernel::columnsPerThread), Kernel::blockWidth,
      Kernel::blockHeight, out, grid, values, query, binIdx, nCols, nGrid, extrapVal, methods);
}

}  // namespace
}  // namespace interp

template <class GridT, class ValT, class OutT>
void Interp1dFull::Invoker<GridT, ValT, OutT>::operator()(cudaStream_t stream, OutT* out, GridT const* grid,
                                                          ValT const* values, GridT const* query,
                                                          size_t nGrid, size_t nQueries, InterpType method,
                                                          InterpType extrapMethod, OutT extrapVal) const {
  using Kernel = interp::Interp1DKernel<OutT, GridT, ValT>;
  fixed1dblock::launchWithDeviceFunctor<Kernel>(
      stream, ceiledIntegerDivision(nQueries, Kernel::queriesPerThread), Kernel::blockSize, out, grid, values,
      query, nGrid, nQueries, extrapVal, interp::Methods{method, extrapMethod});
}

template <class GridT, class ValT, class OutT>
void Interp1d_ColonGrid::Invoker<GridT, ValT, OutT>::operator()(cudaStream_t stream, OutT* out, double2 grid,
                                                                ValT const* values, GridT const* query,
                                                                size_t nGrid, size_t nQueries,
                                                                InterpType method, InterpType extrapMethod,
                                                                OutT extrapVal) const {
  elementwise::launchWithDeviceFunctor<interp::Interp1DKernel_ColonGrid<OutT, GridT, ValT>>(
      stream, nQueries, out, grid, values, query, nGrid, extrapVal, interp::Methods{method, extrapMethod});
}

template <class GridT, class ValT, class OutT>
void Interp1dNdValFull::Invoker<GridT, ValT, OutT>::operator()(
    cudaStream_t stream, OutT* out, GridT const* grid, ValT const* values, GridT const* query,
    long long const* binIdx, size_t const& nQueries, size_t const& nGrid, size_t const& nValues,
    InterpType const& method, InterpType const& extrapMethod, OutT const& extrapVal) const {
  interp::interpolateColumns(stream, out, grid, values, query, binIdx, nQueries, nGrid, nValues,
                             {method, extrapMethod}, extrapVal);
}

template <class GridT, class ValT, class OutT>
void Interp1dNdVal_ColonGrid::Invoker<GridT, ValT, OutT>::operator()(
    cudaStream_t stream, OutT* out, double2 grid, ValT const* values, GridT const* query,
    long long const* binIdx, size_t const& nQueries, size_t const& nGrid, size_t const& nValues,
    InterpType const& method, InterpType const& extrapMethod, OutT const& extrapVal) const {
  interp::interpolateColumns(stream, out, grid, values, query, binIdx, nQueries, nGrid, nValues,
                             {method, extrapMethod}, extrapVal);
}

// The output is never wider than the values.
#define VX_INSTANTIATE_1D(Operation)                                             \
  VX_INSTANCES(Operation, VX_FLOAT_REAL_TYPES, VX_FLOAT_REAL_TYPES, (float))     \
  VX_INSTANCES(Operation, VX_FLOAT_REAL_TYPES, (double), (double))               \
  VX_INSTANCES(Operation, VX_FLOAT_REAL_TYPES, VX_FLOAT_COMPLEX_TYPES, (float2)) \
  VX_INSTANCES(Operation, VX_FLOAT_REAL_TYPES, (double2), (double2))             \
  VX_FORCE_INSTANTIATION(Operation, 3)

VX_INSTANTIATE_1D(Interp1dFull)
VX_INSTANTIATE_1D(Interp1d_ColonGrid)
VX_INSTANTIATE_1D(Interp1dNdValFull)
VX_INSTANTIATE_1D(Interp1dNdVal_ColonGrid)

}  // namespace gpuruntime
