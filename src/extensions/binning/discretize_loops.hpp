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

// Maps a range of a full array. It owns nothing, and may run on several threads at once.
template <class T, class E>
struct mapElemsDiscretize {
  T const* data;
  double* binIdx;
  std::size_t nBins;
  bool right;
  BinFinder<T, E> finder;

  [[gnu::flatten]] void operator()(std::size_t begin, std::size_t end) const {
    if (finder.isQuick()) return mapQuickly(begin, end);
    // The search's own loop.
    for (std::size_t i = begin; i < end; ++i)
      binIdx[i] = outputFor(fastBinaryBinSearch(data[i], finder.edges, nBins, finder.binWidth, right));
  }

  // Apart from the search's loop, whose short calls would otherwise set up the other ways' blocks too.
  [[gnu::noinline, gnu::flatten]] void mapQuickly(std::size_t begin, std::size_t end) const {
    finder.forEach(data, begin, end, right, [this](std::size_t i, std::size_t bin) {
      binIdx[i] = bin < nBins ? toDouble(bin + 1) : kNoBinOutput;
    });
  }
};

// By a given way, which the edges must allow.
template <class T, class E>
void dataLoopBy(Way way, T const* data, E const* edges, double* binIdx, std::size_t n, std::size_t nBins,
                bool right) {
  typename BinFinder<T, E>::Ways const ways(edges, nBins, way);
  mapElemsDiscretize<T, E> const body{data, binIdx, nBins, right, BinFinder<T, E>(edges, nBins, ways)};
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
