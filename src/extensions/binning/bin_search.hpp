// Finds the bin of a value of type T among the nBins + 1 edges e[0] .. e[nBins] of type E, comparing exactly.
//
// Left-closed bins are [e[k], e[k+1]) and right-closed ones (e[k], e[k+1]]; both outer edges always belong to
// their bins. There must be at least one bin. If the edges are not ascending, or one is NaN, the answer means
// nothing, but it is still a bin or kNoBin and nothing outside the edges is read.
//
// These are pure functions: they allocate nothing and raise nothing.

#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "extensions/binning/exact_comparison.hpp"

namespace binning {

inline constexpr std::size_t kNoBin = std::numeric_limits<std::size_t>::max();

namespace detail {

// to - from, exact wherever it lies in [0, 2^64), and free of signed overflow.
constexpr std::uint64_t distance(std::integral auto from, std::integral auto to) {
  return static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

// The bin of the value if all bins were `binWidth` wide, but at most `lastBin`.
template <class T, class E>
std::size_t guessBin(T value, E firstEdge, E binWidth, std::size_t lastBin) {
  if (!(binWidth > 0)) return lastBin;
  if constexpr (std::integral<T> && std::integral<E>) {
    return std::min<std::uint64_t>(distance(firstEdge, value) / static_cast<std::uint64_t>(binWidth),
                                   lastBin);
  } else {
    double const bin = (static_cast<double>(value) - static_cast<double>(firstEdge)) / binWidth;
    // Converting NaN, or a number out of range, to an integer is undefined.
    return bin >= 0 && bin < static_cast<double>(lastBin) ? static_cast<std::size_t>(bin) : lastBin;
  }
}

}  // namespace detail

// A bin number as a double. Converting a signed integer takes one instruction, an unsigned one several.
constexpr double toDouble(std::size_t bin) { return static_cast<double>(static_cast<std::int64_t>(bin)); }

// The width that evenly spaced edges would have. It may wrap or be NaN, which only makes it a poor guess.
template <class E>
E uniformBinWidth(E const* edges, std::size_t nBins) {
  if constexpr (std::integral<E>) {
    return static_cast<E>(detail::distance(edges[0], edges[nBins]) / nBins);
  } else {
    return (edges[nBins] - edges[0]) / static_cast<E>(nBins);
  }
}

// The last bin in [lo, hi] whose lower edge the value `reaches`, for any mix of types. The value must reach
// e[lo] and not e[hi + 1]. The bin `start` and its neighbour on the value's side are tried first.
template <class E, class T, class Comparison>
std::size_t intervalBinarySearchMixed(E const* edges, std::size_t lo, std::size_t hi, T value,
                                      std::size_t start, Comparison reaches) {
  // Among uneven edges each single comparison is a coin toss, so none of them gets a branch of its own.
  auto const liesIn = [&](std::size_t bin) {
    return reaches(value, edges[bin]) > reaches(value, edges[bin + 1]);
  };

  start = std::clamp(start, lo, hi);
  if (liesIn(start)) return start;
  std::size_t const neighbour = reaches(value, edges[start]) ? start + 1 : start - 1;
  if (liesIn(neighbour)) return neighbour;

  // Halving the whole interval takes the same number of passes for every value. That lets the processor
  // overlap successive searches, and gains more than starting from the narrowed interval would.
  for (std::size_t length = hi - lo + 1; length > 1;) {
    std::size_t const half = length / 2;
    lo = reaches(value, edges[lo + half]) ? lo + half : lo;
    length -= half;
  }
  return lo;
}

// The same, with the comparison of right-closed or left-closed bins.
template <class E, class T>
std::size_t intervalBinarySearch(E const* edges, std::size_t lo, std::size_t hi, T value, std::size_t start,
                                 bool right) {
  return right ? intervalBinarySearchMixed(edges, lo, hi, value, start, mu::Gt())
               : intervalBinarySearchMixed(edges, lo, hi, value, start, mu::Ge());
}

// The bin, counted from 0, or kNoBin for NaN and for a value outside the edges. `binWidth` only decides where
// the search starts; `right` selects right-closed bins.
template <class T, class E>
std::size_t fastBinaryBinSearch(T value, E const* edges, std::size_t nBins, E binWidth, bool right) {
  constexpr mu::Gt above;
  constexpr mu::Ge atLeast;
  auto const reaches = [&](E edge) { return right ? above(value, edge) : atLeast(value, edge); };

  std::size_t const lastBin = nBins - 1;
  if (!reaches(edges[1])) return atLeast(value, edges[0]) ? 0 : kNoBin;
  if (nBins == 1 || reaches(edges[lastBin])) return atLeast(edges[nBins], value) ? lastBin : kNoBin;
  std::size_t const start = detail::guessBin(value, edges[0], binWidth, lastBin);
  return intervalBinarySearch(edges, 1, lastBin - 1, value, start, right);
}

}  // namespace binning
