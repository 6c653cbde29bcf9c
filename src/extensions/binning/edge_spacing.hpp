// How well the bin width predicts the bins of a set of edges: what the plain search's first guess costs.
//
// fastBinaryBinSearch starts at the bin that the value would have if all bins were binWidth wide, tries that
// bin's neighbour on the value's side, and only then bisects. Among evenly spaced edges the guess is right
// for nearly every value, and the search reads one pair of edges; a guess that is one bin off costs a
// mispredicted branch and another pair; one that is further off costs a whole bisection.
//
// The measure looks at the edges alone, taking the values of a bin to be spread evenly across it. It is only
// an estimate, read to choose a way to the bins; no bin depends on it. It reads the edges and allocates
// nothing.

#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "extensions/binning/bin_search.hpp"

namespace binning {

struct GuessMisses {
  double nearby = 1;  // the share of a bin's values that the guess puts in another bin, on average
  double far = 1;     // the share of bins in which the guess may be more than one bin off
};

// The same over the inner bins [firstBin, lastBin] alone, which must lie in [1, nBins - 2] and hold at least
// one bin.
template <class E>
GuessMisses guessMissesIn(E const* edges, std::size_t nBins, std::size_t firstBin, std::size_t lastBin,
                          std::size_t mostMeasured) {
  double const width = static_cast<double>(uniformBinWidth(edges, nBins));
  if (nBins < 3 || !(width > 0) || !std::isfinite(width)) return {};
  double const first = static_cast<double>(edges[0]);
  double const perWidth = 1 / width;
  std::size_t const innerBins = lastBin - firstBin + 1;
  std::size_t const step = (innerBins + mostMeasured - 1) / std::max<std::size_t>(mostMeasured, 1);

  // The bins measured lie far apart, each in a line of memory of its own, which the loop over a long
  // call's elements has mostly pushed out of this core's caches. Asked for all at once, they arrive
  // together: 1562 of 10^5 even bins, measured right after such a call, took some 40 us one by one and
  // some 20 us so. The next edge, which the measure also reads, mostly lies in the same line.
  for (std::size_t bin = firstBin; bin <= lastBin; bin += step) __builtin_prefetch(edges + bin);

  double missed = 0;
  std::size_t far = 0;
  std::size_t measured = 0;
  for (std::size_t bin = firstBin; bin <= lastBin; bin += step) {
    // The bin's edges where the guess would put them, counted from the bin itself: [0, 1) if they are right.
    double const lower = (static_cast<double>(edges[bin]) - first) * perWidth - static_cast<double>(bin);
    double const upper = (static_cast<double>(edges[bin + 1]) - first) * perWidth - static_cast<double>(bin);
    ++measured;
    far += !(lower >= -1 && upper <= 2);  // also NaN
    if (upper > lower) {
      double const guessedRight = std::max(0.0, std::min(upper, 1.0) - std::max(lower, 0.0));
      missed += 1 - guessedRight / (upper - lower);
    }
  }
  return {missed / static_cast<double>(measured), static_cast<double>(far) / static_cast<double>(measured)};
}

// At most `mostMeasured` inner bins are looked at, spread evenly over all of them. There must be at least
// three bins: the first and the last are found without a guess.
template <class E>
GuessMisses guessMisses(E const* edges, std::size_t nBins, std::size_t mostMeasured) {
  return nBins < 3 ? GuessMisses{} : guessMissesIn(edges, nBins, 1, nBins - 2, mostMeasured);
}

}  // namespace binning
