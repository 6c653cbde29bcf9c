// The loops of discretizeext. They write every element of the output: the bin, counted from 1, or NaN.

#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>

#include "extensions/binning/bin_finder.hpp"
#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/elements.hpp"

namespace binning::discretize {

// Unlike quiet_NaN(), it has its sign bit set.
inline constexpr double kNoBinOutput = std::bit_cast<double>(0xFFF8'0000'0000'0000);

constexpr double outputFor(std::size_t bin) { return bin == kNoBin ? kNoBinOutput : toDouble(bin + 1); }

// Runs the body over disjoint ranges that together cover [0, n), in parallel from kParallelThreshold on. It
// is no template, which keeps TBB out of the hundred loops.
void forEachRange(std::size_t n, std::function<void(std::size_t begin, std::size_t end)> const& body);

// Map a range of a full array, by the search and by the quicker ways. They own nothing, and may run on
// several threads at once.
template <class T, class E>
struct mapElemsDiscretize {
  T const* data;
  double* binIdx;
  E const* edges;
  std::size_t nBins;
  E binWidth;
  bool right;

  [[gnu::flatten]] void operator()(std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end; ++i)
      binIdx[i] = outputFor(fastBinaryBinSearch(data[i], edges, nBins, binWidth, right));
  }
};

template <class T, class E>
struct mapElemsQuickly {
  T const* data;
  double* binIdx;
  std::size_t nBins;
  bool right;
  BinFinder<T, E> finder;

  [[gnu::flatten]] void operator()(std::size_t begin, std::size_t end) const {
    if constexpr (FewEdges::kTakes<T> && FewEdges::kInVectors) {
      if (finder.few) return finder.few->writeBins(data, begin, end, right, kNoBinOutput, binIdx);
    }
    finder.forEach(data, begin, end, right, [this](std::size_t i, std::size_t bin) {
      binIdx[i] = bin < nBins ? toDouble(bin + 1) : kNoBinOutput;
    });
  }
};

// By counting or a table, which the edges must allow.
template <class T, class E>
void quickDataLoopOf(Way way, T const* data, E const* edges, double* binIdx, std::size_t n, std::size_t nBins,
                     bool right) {
  typename BinFinder<T, E>::Ways const ways(edges, nBins, way);
  mapElemsQuickly<T, E> const body{data, binIdx, nBins, right, BinFinder<T, E>(edges, nBins, ways)};
  forEachRange(n, std::cref(body));
}

// The same for data and edges of any numeric classes. It is built in a file of its own, apart from the
// search's path of each pair of classes, which the shortest calls take: the other ways' code is several times
// as large, and among it that path would be spread over many more lines and pages of code.
void quickDataLoop(Way way, qxClassID dataClass, void const* data, qxClassID edgeClass, void const* edges,
                   double* binIdx, std::size_t n, std::size_t nBins, bool right);

// By a given way, which the edges must allow.
template <class T, class E>
void dataLoopBy(Way way, T const* data, E const* edges, double* binIdx, std::size_t n, std::size_t nBins,
                bool right) {
  if (way != Way::kSearch) {
    return quickDataLoop(way, matrix::class_id<T>, data, matrix::class_id<E>, edges, binIdx, n, nBins, right);
  }
  mapElemsDiscretize<T, E> const body{data, binIdx, edges, nBins, uniformBinWidth(edges, nBins), right};
  forEachRange(n, std::cref(body));
}

template <class T, class E>
void dataLoop(T const* data, E const* edges, double* binIdx, std::size_t n, std::size_t nBins, bool right) {
  dataLoopBy(chooseWay<T>(edges, nBins, n, Use::kIndicesOnly), data, edges, binIdx, n, nBins, right);
}

// `x` is sparse, double or logical; the output is full.
template <class E>
void sparseDataLoop(qxArray const* x, E const* edges, double* binIdx, std::size_t nBins, bool right) {
  Converted const doubles(x, qxDOUBLE_CLASS);
  E const binWidth = uniformBinWidth(edges, nBins);
  auto const outputOf = [&](double value) {
    return outputFor(fastBinaryBinSearch(value, edges, nBins, binWidth, right));
  };

  std::fill_n(binIdx, qxGetNumberOfElements(x), outputOf(0));
  forEachStored(doubles.get(),
                [&](std::size_t position, double value) { binIdx[position] = outputOf(value); });
}

}  // namespace binning::discretize
