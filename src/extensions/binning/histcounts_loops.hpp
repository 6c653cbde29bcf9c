// The loops of histcountsext, whose bins are left-closed.
//
// `countsOut` has nBins elements; `binIndexOut` has as many as `x`, or is null. Both must start as zeros, for
// an element in no bin has the index 0.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "extensions/binning/bin_finder.hpp"
#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/elements.hpp"
#include "extensions/binning/histcounts_body.hpp"

namespace binning::histcounts {

// The RangeCounters of a full array, by the search and by the quicker ways. The index of an element in no
// bin stays 0.
template <class T, class E>
struct ElementCounter {
  T const* data;
  E const* edges;
  double* binIdx;  // null if only the counts are wanted
  std::size_t nBins;
  E binWidth;

  void operator()(std::size_t begin, std::size_t end, double* counts) const {
    binIdx ? count<true>(begin, end, counts) : count<false>(begin, end, counts);
  }

  // The search's own loop, which tests once for no bin.
  template <bool kWithIndices>
  [[gnu::flatten]] void count(std::size_t begin, std::size_t end, double* counts) const {
    for (std::size_t i = begin; i < end; ++i) {
      std::size_t const bin = fastBinaryBinSearch(data[i], edges, nBins, binWidth, false);
      if (bin == kNoBin) continue;
      counts[bin] += 1;
      if constexpr (kWithIndices) binIdx[i] = toDouble(bin + 1);
    }
  }
};

template <class T, class E>
struct QuickCounter {
  T const* data;
  double* binIdx;  // null if only the counts are wanted
  std::size_t nBins;
  BinFinder<T, E> finder;

  void operator()(std::size_t begin, std::size_t end, double* counts) const {
    // Apart from the loops below, whose code short ranges keep as it was.
    if constexpr (FewEdges::kTakes<T> && FewEdges::kInVectors) {
      if (finder.few && end - begin >= FewEdges::kLeastElementsToCountInVectors)
        return finder.few->countLeftClosed(data, begin, end, counts, binIdx);
    }
    binIdx ? count<true>(begin, end, counts) : count<false>(begin, end, counts);
  }

  template <bool kWithIndices>
  [[gnu::flatten]] void count(std::size_t begin, std::size_t end, double* counts) const {
    if (talliesPay(end - begin)) return tally<kWithIndices>(begin, end, counts);
    finder.forEach(data, begin, end, false, [this, counts](std::size_t i, std::size_t bin) {
      if (bin >= nBins) return;
      counts[bin] += 1;
      if constexpr (kWithIndices) binIdx[i] = toDouble(bin + 1);
    });
  }

  // Tallies of small integers on the stack, flushed into the counts after each run of elements, cost less
  // than counting in doubles, and their place nBins, for elements in no bin, spares a branch. Four of them
  // take the elements in turn, so that a run of elements in one bin does not chain its increments through
  // memory. Clearing and flushing them costs as much as some elements for each place, so a range must be long
  // beside them: the ranges of a parallel call can be short.
  static constexpr std::size_t kTallyWays = 4;
  static constexpr std::size_t kTallySpace = std::size_t{1} << 14;
  static constexpr std::size_t kLeastElementsPerPlace = 16;
  static constexpr std::size_t kTallyRun = std::size_t{1} << 24;  // no tally can overflow

  bool talliesPay(std::size_t elements) const {
    std::size_t const places = nBins + 1;
    return kTallyWays * places <= kTallySpace && elements >= kLeastElementsPerPlace * places;
  }

  // Apart from the loop without tallies, whose short ranges would otherwise set up their 64 KiB of stack too.
  template <bool kWithIndices>
  [[gnu::noinline]] void tally(std::size_t begin, std::size_t end, double* counts) const {
    std::size_t const places = nBins + 1;
    constexpr std::size_t ways = kTallyWays;
    std::uint32_t tallies[kTallySpace];
    for (std::size_t first = begin; first < end; first += std::min(kTallyRun, end - first)) {
      std::fill_n(tallies, ways * places, 0);
      finder.forEach(data, first, first + std::min(kTallyRun, end - first), false,
                     [&](std::size_t i, std::size_t bin) {
                       ++tallies[(i & (ways - 1)) * places + bin];
                       if constexpr (kWithIndices) {
                         if (bin < nBins) binIdx[i] = toDouble(bin + 1);
                       }
                     });
      for (std::size_t bin = 0; bin < nBins; ++bin) {
        std::uint64_t sum = 0;
        for (std::size_t way = 0; way < ways; ++way) sum += tallies[way * places + bin];
        counts[bin] += static_cast<double>(sum);
      }
    }
  }
};

inline double* dataOrNull(qxArray* output) { return output ? matrix::real<double>(output).data() : nullptr; }

// By counting or a table, which the edges must allow.
template <class T, class E>
void quickDataLoopOf(Way way, qxArray const* x, E const* edges, qxArray* countsOut, qxArray* binIndexOut,
                     std::size_t nBins) {
  typename BinFinder<T, E>::Ways const ways(edges, nBins, way);
  QuickCounter<T, E> const counter{matrix::real<T>(x).data(), dataOrNull(binIndexOut), nBins,
                                   BinFinder<T, E>(edges, nBins, ways)};
  countAll(std::cref(counter), qxGetNumberOfElements(x), matrix::real<double>(countsOut));
}

// The same for full data of any numeric class and edges of any. It is built in a file of its own, apart from
// the search's path of each pair of classes, which the shortest calls take: the other ways' code is several
// times as large, and among it that path would be spread over many more lines and pages of code.
void quickDataLoop(Way way, qxArray const* x, qxClassID edgeClass, void const* edges, qxArray* countsOut,
                   qxArray* binIndexOut, std::size_t nBins);

// By a given way, which the edges must allow. `data` and `n` are those of `x`.
template <class T, class E>
[[gnu::always_inline]] inline void dataLoopBy(Way way, qxArray const* x, T const* data, std::size_t n,
                                              E const* edges, qxArray* countsOut, qxArray* binIndexOut,
                                              std::size_t nBins) {
  if (way != Way::kSearch) {
    return quickDataLoop(way, x, matrix::class_id<E>, edges, countsOut, binIndexOut, nBins);
  }
  ElementCounter<T, E> const counter{data, edges, dataOrNull(binIndexOut), nBins,
                                     uniformBinWidth(edges, nBins)};
  countAll(std::cref(counter), n, matrix::real<double>(countsOut));
}

template <class T, class E>
void dataLoopBy(Way way, qxArray const* x, E const* edges, qxArray* countsOut, qxArray* binIndexOut,
                std::size_t nBins) {
  dataLoopBy<T>(way, x, matrix::real<T>(x).data(), qxGetNumberOfElements(x), edges, countsOut, binIndexOut,
                nBins);
}

// One function for each pair of classes, which keeps the bundle's switches over the classes small. It asks
// the array for its size and its data once, which the shortest calls feel.
template <class T, class E>
[[gnu::noinline]] void dataLoop(qxArray const* x, E const* edges, qxArray* countsOut, qxArray* binIndexOut,
                                std::size_t nBins) {
  std::size_t const n = qxGetNumberOfElements(x);
  T const* const data = matrix::real<T>(x).data();
  Use const use = binIndexOut ? Use::kCountsAndIndices : Use::kCounts;
  dataLoopBy<T>(chooseWayForHistogram(data, edges, nBins, n, use), x, data, n, edges, countsOut, binIndexOut,
                nBins);
}

// `x` is sparse and double. Its implicit zeros share one search.
template <class E>
void sparseDataLoop(qxArray const* x, E const* edges, qxArray* countsOut, qxArray* binIndexOut,
                    std::size_t nBins) {
  auto const counts = matrix::real<double>(countsOut);
  double* const binIdx = dataOrNull(binIndexOut);
  E const binWidth = uniformBinWidth(edges, nBins);
  auto const binOf = [&](double value) { return fastBinaryBinSearch(value, edges, nBins, binWidth, false); };

  if (std::size_t const zeroBin = binOf(0); zeroBin != kNoBin) {
    std::size_t const n = qxGetNumberOfElements(x);
    std::size_t const stored = qxGetSparseColumnStarts(x).back();
    counts[zeroBin] += static_cast<double>(n - stored);
    if (binIdx) std::fill_n(binIdx, n, static_cast<double>(zeroBin + 1));
  }
  forEachStored(x, [&](std::size_t position, double value) {
    std::size_t const bin = binOf(value);
    if (bin != kNoBin) counts[bin] += 1;
    if (binIdx) binIdx[position] = bin == kNoBin ? 0 : static_cast<double>(bin + 1);
  });
}

}  // namespace binning::histcounts
