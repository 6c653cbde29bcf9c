#include "gpukernels/interp/index_search.hpp"

#include "gpukernels/interp/bin_search.hpp"
#include "gpukernels/interp/staging.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace interp {
namespace {

template <class T>
struct FindQueryInSingleDim {
  static constexpr size_t blockSize = 192, rounds = 2, queriesPerRound = 3 * blockSize;
  static constexpr size_t queriesPerThread = rounds * queriesPerRound / blockSize;
  // Fewer threads search than stage, so that each has more use of its hint.
  static constexpr size_t runLength = 5;

  struct Shared {
    T queryInShm[queriesPerRound];
    long long binIdxInShm[queriesPerRound];
  };

  static VX_DEVICE void apply(cuda::Block<cuda::Fixed1DBlockIterator> const& block, long long* out,
                              T const* grid, T const* query, size_t nGrid, size_t nQueries) {
    auto& shared = block.shared<Shared>();
    auto const makeSearch = [&] {
      return [search = BinSearch<T const*>(grid, nGrid)](T q) mutable { return search.find(q); };
    };
    for (size_t round = 0; round < rounds; ++round) {
      size_t const first = (block.blockIndex * rounds + round) * queriesPerRound;
      mapStaged<blockSize, queriesPerRound, runLength>(block, out, query, first, nQueries, shared.queryInShm,
                                                       shared.binIdxInShm, makeSearch);
    }
  }
};

template <class T>
struct FindQueryInSingleDimColonGrid {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, long long* out, T const* query,
                              size_t nGrid) {
    if (!it.isInside()) return;
    out[it.index] = findQueryBinIdxInColonGrid(__ldg(query + it.index), nGrid);
  }
};

}  // namespace
}  // namespace interp

template <class T>
void IndexSearch::Invoker<T>::operator()(cudaStream_t stream, long long* out, size_t offset, T const* grid,
                                         T const* query, size_t nGrid, size_t nQueries) const {
  using Kernel = interp::FindQueryInSingleDim<T>;
  size_t const nThreads =
      gpucommon::hostDeviceMath::ceiledIntegerDivision(nQueries, Kernel::queriesPerThread);
  fixed1dblock::launchWithDeviceFunctor<Kernel>(stream, nThreads, Kernel::blockSize, out + offset, grid,
                                                query, nGrid, nQueries);
}

template <class T>
void IndexSearch_ColonGrid::Invoker<T>::operator()(cudaStream_t stream, long long* out, size_t offset,
                                                   T const* query, size_t nGrid, size_t nQueries) const {
  elementwise::launchWithDeviceFunctor<interp::FindQueryInSingleDimColonGrid<T>>(stream, nQueries,
                                                                                 out + offset, query, nGrid);
}

VX_INSTANTIATE(IndexSearch, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(IndexSearch_ColonGrid, VX_FLOAT_REAL_TYPES)

}  // namespace gpuruntime
