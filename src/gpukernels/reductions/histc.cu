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

// Ends with a barrier, so that the next step of a stepped grid may reuse the shared memory.
template <BinCountsMemoryUsagePolicy policy, class T, class FindBin>
VX_DEVICE void iCalculateHistC(Block const& block, Histogram<T> const& h, [[maybe_unused]] unsigned* counters,
                               FindBin findBin) {
  constexpr bool countsInBlock = policy == BinCountsMemoryUsagePolicy::Shared;
  size_t const firstLine = block.blockY * block.blockHeight;
  size_t const rows = h.stride - firstLine;
  unsigned* const counts = h.counts + block.page * h.stride * h.numBins + firstLine;
  // Spreads the positions below `count` over the threads of each row that has a line.
  auto const walk = [&](size_t begin, size_t count, size_t step, auto visit) {
    for (size_t base = begin; base < count; base += step) {
      block.threads(count - base, rows, [&](size_t t, size_t row) { visit(base + t, row); });
    }
  };

  if constexpr (countsInBlock) {
    walk(0, h.numBins, block.blockWidth,
         [&](size_t bin, size_t row) { counters[row * h.numBins + bin] = 0; });
  }
  block.barrier();
  walk(block.blockX * block.blockWidth, h.length, block.nx, [&](size_t x, size_t row) {
    size_t const i = (block.page * h.length + x) * h.stride + firstLine + row;
    size_t const number = findBin(h.data[i]);
    if (h.binNumbers) h.binNumbers[i] = static_cast<double>(number);
    if (number == 0) return;
    size_t const bin = number - 1;
    atomicAdd(countsInBlock ? counters + row * h.numBins + bin : counts + bin * h.stride + row, 1u);
  });
  block.barrier();
  if constexpr (countsInBlock) {
    walk(0, h.numBins, block.blockWidth, [&](size_t bin, size_t row) {
      atomicAdd(counts + bin * h.stride + row, counters[row * h.numBins + bin]);
    });
    block.barrier();
  }
}

template <class T, BinCountsMemoryUsagePolicy countsPolicy, BinEdgesMemoryUsagePolicy edgesPolicy>
struct HistCGeneralFormKernel {
  static VX_DEVICE void apply(Block const& block, Histogram<T> h, BinarySearchFunctor<T> search) {
    if (isSpare(block)) return;
    unsigned* counters = nullptr;
    if constexpr (edgesPolicy == BinEdgesMemoryUsagePolicy::Shared) {
      auto& sBinEdges = block.shared<SharedBins<T>>();
      for (size_t base = 0; base < h.numBins; base += block.size()) {
        block.threads(h.numBins - base,
                      [&](unsigned t) { sBinEdges.edges[base + t] = search.edges[base + t]; });
      }
      search.edges = sBinEdges.edges;
      counters = sBinEdges.counters + h.numBins * sizeof(T) / sizeof(unsigned);
    }
    iCalculateHistC<countsPolicy>(block, h, counters, search);
  }
};

template <class T, BinCountsMemoryUsagePolicy countsPolicy>
struct HistCColonFormKernel {
  static VX_DEVICE void apply(Block const& block, Histogram<T> h,
                              ColonFormDirectCalculationFunctor<T> calculate) {
    if (isSpare(block)) return;
    iCalculateHistC<countsPolicy>(block, h, block.shared<SharedBins<T>>().counters, calculate);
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
