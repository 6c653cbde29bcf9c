// The loops of histcountsext, whose bins are left-closed.
//
// `countsOut` has nBins elements; `binIndexOut` has as many as `x`, or is null. Both must start as zeros, for
// an element in no bin has the index 0.

#pragma once

#include <algorithm>
#include <cstddef>

#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/elements.hpp"
#include "extensions/binning/histcounts_body.hpp"

namespace binning::histcounts {

// The RangeCounter of a full array. It leaves the index of an element in no bin as it is.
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

  template <bool kWithIndices>
  [[gnu::flatten]] void count(std::size_t begin, std::size_t end, double* counts) const {
    for (std::size_t i = begin; i < end; ++i) {
      std::size_t const bin = fastBinaryBinSearch(data[i], edges, nBins, binWidth, false);
      if (bin == kNoBin) continue;
      counts[bin] += 1;
      if constexpr (kWithIndices) binIdx[i] = static_cast<double>(bin + 1);
    }
  }
};

inline double* dataOrNull(qxArray* output) { return output ? matrix::real<double>(output).data() : nullptr; }

template <class T, class E>
void dataLoop(qxArray const* x, E const* edges, qxArray* countsOut, qxArray* binIndexOut, std::size_t nBins) {
  ElementCounter<T, E> const counter{matrix::real<T>(x).data(), edges, dataOrNull(binIndexOut), nBins,
                                     uniformBinWidth(edges, nBins)};
  countAll(std::cref(counter), qxGetNumberOfElements(x), matrix::real<double>(countsOut));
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
