// A row of the block serves one line of the data. Counters and edges live in shared memory where they fit.

#include "gpukernels/reductions/histc.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/host_device_math.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {
namespace {

using Block = cuda::Block<cuda::Fixed2DBlockWithPagesIterator>;

constexpr size_t sharedBytes = 1792;
constexpr size_t maxRows = 16;
constexpr size_t maxBlocksPerLine = 500;

enum class BinCountsMemoryUsagePolicy { Global, Shared };
enum class BinEdgesMemoryUsagePolicy { Global, Shared };

// The edges, if they are there, and then the counters of each row.
template <class T>
union SharedBins {
  T edges[sharedBytes / sizeof(T)];
  unsigned counters[sharedBytes / sizeof(unsigned)];
};

template <class T>
struct Histogram {
  unsigned* counts;
  double* binNumbers;
  T const* data;
  size_t numBins, stride, length;

  size_t rows() const { return std::min(stride, maxRows); }
  size_t counterBytes() const { return sizeof(unsigned) * numBins * rows(); }
};

// The two functors give a value's one-based bin number, or 0.

template <class T>
struct BinarySearchFunctor {
  T const* edges;
  size_t numBins, firstStep;

  VX_DEVICE size_t operator()(T value) const {
    if (value < edges[0] || value > edges[numBins - 1] || std::isnan(value)) return 0;
    // The first step chooses between two overlapping ranges of a power of two, so no later one passes the
    // end.
    size_t bin = value < edges[numBins - firstStep] ? 0 : numBins - firstStep;
    for (size_t step = firstStep / 2; step > 0; step /= 2) bin += value < edges[bin + step] ? 0 : step;
    return bin + 1;
  }
};

template <class T>
struct ColonFormDirectCalculationFunctor {
  T first, last, binsPerUnit;
  size_t numBins;

  VX_DEVICE size_t operator()(T value) const {
    if (binsPerUnit == 0) return value == first ? numBins : 0;
    T const position = (value - first) * binsPerUnit;
    if (std::isnan(position) || value < first || value > last) return 0;
    // The position is rounded, so it cannot tell what lies on the last edge.
    if (value == last) return numBins;
    size_t const bin = device::truncateTo<size_t>(position);
    return bin < numBins - 1 ? bin + 1 : numBins - 1;
  }
};

// Whether the block is one that rounding the grid up has added.
VX_DEVICE bool isSpare(Block const& block) {
  return block.blockX * block.blockWidth >= block.nx || block.blockY * block.blockHeight >= block.ny;
}

// The line of the block's first row.
VX_DEVICE size_t firstLine(Block const& block) { return block.blockY * block.blockHeight; }

// Calls visit(position, row) in each row that has a line. The row's threads take neighbouring positions from
// `begin`, and move on by `step` while they are below `end`.
template <class Visit>
VX_DEVICE void walk(Block const& block, size_t begin, size_t end, size_t step, Visit visit) {
  for (size_t base = begin; base < end; base += step) {
    block.threads(end - base, block.ny - firstLine(block),
                  [&](size_t t, size_t row) { visit(base + t, row); });
  }
}

// Where a block reads the edges.
template <class T, BinEdgesMemoryUsagePolicy policy>
struct BinEdges {
  T const* edges;
  unsigned* roomForCounters = nullptr;  // what shared edges leave of the shared memory

  // A barrier must follow before the edges are read.
  VX_DEVICE void initialize([[maybe_unused]] Block const& block, [[maybe_unused]] size_t numBins) {
    if constexpr (policy == BinEdgesMemoryUsagePolicy::Shared) {
      auto& sBinEdges = block.shared<SharedBins<T>>();
      for (size_t base = 0; base < numBins; base += block.size()) {
        block.threads(numBins - base, [&](unsigned t) { sBinEdges.edges[base + t] = edges[base + t]; });
      }
      edges = sBinEdges.edges;
      roomForCounters = sBinEdges.counters + numBins * sizeof(T) / sizeof(unsigned);
    }
  }
};

// Where a block counts: in the caller's array, or in shared counters that it adds to that array at the end.
template <BinCountsMemoryUsagePolicy policy>
struct BinCounts {
  static constexpr bool areShared = policy == BinCountsMemoryUsagePolicy::Shared;

  unsigned* counts;  // from the block's first line on
  unsigned* counters;
  size_t numBins, stride;

  VX_DEVICE unsigned* count(size_t bin, size_t row) const { return counts + bin * stride + row; }
  VX_DEVICE unsigned* counter(size_t bin, size_t row) const { return counters + row * numBins + bin; }

  VX_DEVICE void prepareSharedMemory(Block const& block) const {
    walk(block, 0, numBins, block.blockWidth, [&](size_t bin, size_t row) { *counter(bin, row) = 0; });
  }

  VX_DEVICE void add(size_t bin, size_t row) const {
    atomicAdd(areShared ? counter(bin, row) : count(bin, row), 1u);
  }

  VX_DEVICE void finalizeSharedMemory(Block const& block) const {
    walk(block, 0, numBins, block.blockWidth,
         [&](size_t bin, size_t row) { atomicAdd(count(bin, row), *counter(bin, row)); });
  }
};

// Ends with a barrier, so that the next step of a stepped grid may reuse the shared memory.
template <BinCountsMemoryUsagePolicy policy, class T, class FindBin>
VX_DEVICE void iCalculateHistC(Block const& block, Histogram<T> const& h, unsigned* counters,
                               FindBin findBin) {
  BinCounts<policy> const bins{h.counts + block.page * h.stride * h.numBins + firstLine(block), counters,
                               h.numBins, h.stride};
  if constexpr (BinCounts<policy>::areShared) bins.prepareSharedMemory(block);
  block.barrier();
  walk(block, block.blockX * block.blockWidth, h.length, block.nx, [&](size_t x, size_t row) {
    size_t const i = (block.page * h.length + x) * h.stride + firstLine(block) + row;
    size_t const number = findBin(h.data[i]);
    if (h.binNumbers) h.binNumbers[i] = static_cast<double>(number);
    if (number != 0) bins.add(number - 1, row);
  });
  block.barrier();
  if constexpr (BinCounts<policy>::areShared) {
    bins.finalizeSharedMemory(block);
    block.barrier();
  }
}

template <class T, BinCountsMemoryUsagePolicy countsPolicy, BinEdgesMemoryUsagePolicy edgesPolicy>
struct HistCGeneralFormKernel {
  static VX_DEVICE void apply(Block const& block, Histogram<T> h, BinarySearchFunctor<T> search) {
    if (isSpare(block)) return;
    BinEdges<T, edgesPolicy> binEdges{search.edges};
    binEdges.initialize(block, h.numBins);
    search.edges = binEdges.edges;
    iCalculateHistC<countsPolicy>(block, h, binEdges.roomForCounters, search);
  }
};

template <class T, BinCountsMemoryUsagePolicy countsPolicy>
struct HistCColonFormKernel {
  static VX_DEVICE void apply(Block const& block, Histogram<T> h,
                              ColonFormDirectCalculationFunctor<T> calculate) {
    if (isSpare(block)) return;
    unsigned* const sBinCounts = block.shared<SharedBins<T>>().counters;
    iCalculateHistC<countsPolicy>(block, h, sBinCounts, calculate);
  }
};

size_t iDetermineNumberOfThreadsPerSegment(size_t length, size_t blockWidth) {
  return blockWidth *
         std::min(gpucommon::hostDeviceMath::ceiledIntegerDivision(length, blockWidth), maxBlocksPerLine);
}

template <class Kernel, class T, class FindBin>
void launch(cudaStream_t stream, Histogram<T> const& h, size_t pages, FindBin findBin) {
  size_t const width = device::maxBlockThreads / h.rows();
  fixed2dblockwithpages::launchWithDeviceFunctor<Kernel>(stream,
                                                         iDetermineNumberOfThreadsPerSegment(h.length, width),
                                                         h.stride, pages, width, h.rows(), h, findBin);
}

using Counts = BinCountsMemoryUsagePolicy;
using Edges = BinEdgesMemoryUsagePolicy;

}  // namespace

template <class T>
void HistCGeneralForm::Invoker<T>::operator()(cudaStream_t stream, unsigned* counts, double* binNumbers,
                                              T const* data, T const* edges, size_t numBins, size_t stride,
                                              size_t length, size_t pages) const {
  if (numBins == 0 || stride == 0 || length == 0 || pages == 0) return;
  Histogram<T> const h{counts, binNumbers, data, numBins, stride, length};
  BinarySearchFunctor<T> const search{edges, numBins, std::bit_floor(numBins)};
  size_t const edgeBytes = sizeof(T) * numBins;
  if (edgeBytes + h.counterBytes() <= sharedBytes) {
    launch<HistCGeneralFormKernel<T, Counts::Shared, Edges::Shared>>(stream, h, pages, search);
  } else if (edgeBytes <= sharedBytes) {
    launch<HistCGeneralFormKernel<T, Counts::Global, Edges::Shared>>(stream, h, pages, search);
  } else {
    launch<HistCGeneralFormKernel<T, Counts::Global, Edges::Global>>(stream, h, pages, search);
  }
}

template <class T>
void HistCColonForm::Invoker<T>::operator()(cudaStream_t stream, unsigned* counts, double* binNumbers,
                                            T const* data, T const* ends, size_t numBins, size_t stride,
                                            size_t length, size_t pages) const {
  if (numBins == 0 || stride == 0 || length == 0 || pages == 0) return;
  Histogram<T> const h{counts, binNumbers, data, numBins, stride, length};
  T const span = ends[1] - ends[0];
  double const binsPerUnit = span == 0 ? 0 : static_cast<double>(numBins - 1) / span;
  ColonFormDirectCalculationFunctor<T> const calculate{ends[0], ends[1], static_cast<T>(binsPerUnit),
                                                       numBins};
  if (h.counterBytes() <= sharedBytes) {
    launch<HistCColonFormKernel<T, Counts::Shared>>(stream, h, pages, calculate);
  } else {
    launch<HistCColonFormKernel<T, Counts::Global>>(stream, h, pages, calculate);
  }
}

VX_INSTANTIATE(HistCGeneralForm, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(HistCColonForm, VX_FLOAT_REAL_TYPES)

}  // namespace gpuruntime
