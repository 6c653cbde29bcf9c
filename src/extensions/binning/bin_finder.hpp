// How the loops over a full array find the bins of its elements: by counting among few edges, through a
// table of cells, or by the plain search, whichever the call allows and costs least. All three give the same
// bins.
//
// The way is chosen once a call, from the edges and the number of elements. A finder owns nothing, and may
// run on several threads at once.

#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/bin_table.hpp"
#include "extensions/binning/edge_spacing.hpp"
#include "extensions/binning/elements.hpp"
#include "extensions/binning/few_edges.hpp"

namespace binning {

// What the loop does with each bin: a histogram counts it, alone or with writing its index, and discretizeext
// only writes the index.
enum class Use { kCounts, kCountsAndIndices, kIndicesOnly };

enum class Way {
  kSearch,    // fastBinaryBinSearch, starting from the bin that the bin width gives
  kCounting,  // FewEdges
  kTable,     // BinTable
};

namespace choice {

// Where the bin width guesses the bins of nearly every value, the search reads one pair of edges a value. The
// table reads a cell and then an edge, from three times the memory, and gains little on each value: in a
// parallel call that gain must repay the table's building, which is serial, many times over, and beyond a
// few thousand bins it gains nothing. Where the guess is often one bin off, the search mispredicts a branch
// as often, and the table gains more, up to some tens of thousands of bins.
inline constexpr double kMostFarMisses = 1.0 / 256;
inline constexpr double kMostNearbyMissesOfEvenEdges = 1.0 / 32;
inline constexpr std::size_t kMostEvenBinsForTable = 4096;
inline constexpr std::size_t kMostNearlyEvenBinsForTable = 65536;
inline constexpr std::size_t kLeastElementsPerWellGuessedBin = 256;

// The spacing is measured on a sample of bins, each of which costs about as much as a few elements, so that
// the measure is lost beside the call.
inline constexpr std::size_t kElementsPerBinMeasured = 1024;
inline constexpr std::size_t kLeastBinsMeasured = 64;
inline constexpr std::size_t kMostBinsMeasured = 4096;

inline bool tableBeatsGoodGuesses(GuessMisses const& misses, std::size_t nBins, std::size_t count) {
  if (count < kParallelThreshold) return true;
  std::size_t const mostBins =
      misses.nearby <= kMostNearbyMissesOfEvenEdges ? kMostEvenBinsForTable : kMostNearlyEvenBinsForTable;
  return nBins <= mostBins && nBins <= count / kLeastElementsPerWellGuessedBin;
}

// Whether the search, guided by the bin width, costs less than a table would. A table for values or edges
// that doubles do not hold exactly compares each value twice more, and gains nothing where the guesses are
// good.
template <class T, class E>
bool searchPays(E const* edges, std::size_t nBins, std::size_t count) {
  std::size_t const measured =
      std::clamp(count / kElementsPerBinMeasured, kLeastBinsMeasured, kMostBinsMeasured);
  GuessMisses const misses = guessMisses(edges, nBins, measured);
  bool const exactInDoubles = FewEdges::kTakes<T> && FewEdges::kTakes<E>;
  return misses.far <= kMostFarMisses && !(exactInDoubles && tableBeatsGoodGuesses(misses, nBins, count));
}

// Where no value of class T can lie in an inner bin (narrow integers against edges far wider than their
// range), the search settles every value with the comparisons that find the first and the last bin, and a
// table costs more, whatever the spacing. In long calls of a histogram the table's values are counted in
// integer tallies, which a histogram serves up to 4095 bins, and the search's, all in one bin or two, in a
// chain of additions of doubles; from some 10^7 elements that chain costs more than the table where the
// values straddle the first edge, and from some 3 x 10^7 where they all lie in one bin. Bin indices
// alone, which no tallies serve, keep the search in calls of any length.
inline constexpr std::size_t kMostElementsToSearchOutsideInnerBins = std::size_t{1} << 23;
inline constexpr std::size_t kLeastBinsThatHistogramsCountInDoubles = 4096;

inline bool talliesRepayTheTable(std::size_t nBins, std::size_t count, Use use) {
  return use != Use::kIndicesOnly && count >= kMostElementsToSearchOutsideInnerBins &&
         nBins < kLeastBinsThatHistogramsCountInDoubles;
}

template <class T, class E>
bool classMissesInnerBins(E const* edges, std::size_t nBins, std::size_t count, Use use) {
  if constexpr (std::integral<T>) {
    if (talliesRepayTheTable(nBins, count, use)) return false;
    constexpr mu::Gt above;
    return above(edges[1], std::numeric_limits<T>::max()) ||
           above(std::numeric_limits<T>::lowest(), edges[nBins - 1]);
  } else {
    return false;
  }
}

// A table's cells cannot part equal edges. Where integer edges take only two values, every value inside them
// lies in a cell that holds half of them, and the table bisects those as the search bisects its whole
// interval. A histogram then loses by the table: int16 data over 4096 bins between edges 0 and 1, 10^7
// elements, took 1.2 to 1.6 times as long. Bin indices alone lost in some runs and gained in others, and keep
// the table.
inline constexpr std::uint64_t kLeastIntegersSpannedForTable = 2;

template <class E>
bool edgesTakeTwoValues(E const* edges, std::size_t nBins, Use use) {
  if constexpr (std::integral<E>) {
    return use != Use::kIndicesOnly &&
           detail::distance(edges[0], edges[nBins]) < kLeastIntegersSpannedForTable;
  } else {
    return false;
  }
}

// Integer data of a narrow class reaches only some bins of wide edges. Where it reaches few inner bins and
// the bin width guesses those well, the search settles each value in a comparison or two and a guess. A
// histogram by the table then branches for each value on whether it lies in a bin, and where a good share of
// the values lies outside the edges, that branch is mispredicted as often: int8 data in [-128, 127] over 1000
// even int16 bins from 0 to 32767, 10^6 elements, took 1.0 to 2 times as long as by the search, and the same
// data in [0, 127] half as long. So the choice reads a sample of the values. Only the tallies of counts
// alone, which put the values outside the edges in a place of their own, spare the branch; they serve a
// parallel call's ranges, most of which are short, only where the call has thousands of elements to each bin,
// and there the table keeps its gain: the same int8 data over 500 bins, 10^7 elements, took 0.6 of the
// search's time.
inline constexpr std::size_t kMostReachedInnerBinsToSearch = 16;
inline constexpr std::size_t kValuesSampled = 64;
inline constexpr std::size_t kLeastSampledOnEachSide = kValuesSampled / 8;
inline constexpr std::size_t kMostBinsTallied = 4095;
inline constexpr std::size_t kLeastElementsPerBinForTallies = 4096;

template <class T, class E>
bool searchPaysForValuesAcrossAnOuterEdge(T const* data, E const* edges, std::size_t nBins, std::size_t count,
                                          Use use) {
  if constexpr (std::integral<T>) {
    if (use == Use::kIndicesOnly || nBins < 3) return false;
    if (use == Use::kCounts && nBins <= kMostBinsTallied &&
        count / (nBins + 1) >= kLeastElementsPerBinForTallies)
      return false;
    constexpr mu::Ge atLeast;
    constexpr T lowest = std::numeric_limits<T>::lowest();
    constexpr T highest = std::numeric_limits<T>::max();
    if (!atLeast(highest, edges[0]) || !atLeast(edges[nBins], lowest)) return false;
    // The first and the last bin that a value of the class can have, counting the values outside the edges to
    // the outer bins.
    E const width = uniformBinWidth(edges, nBins);
    std::size_t const firstBin =
        atLeast(lowest, edges[0]) ? fastBinaryBinSearch(lowest, edges, nBins, width, false) : 0;
    std::size_t const lastBin =
        atLeast(edges[nBins], highest) ? fastBinaryBinSearch(highest, edges, nBins, width, false) : nBins - 1;
    if (firstBin >= nBins || lastBin >= nBins || firstBin > lastBin) return false;  // edges out of order
    std::size_t const firstInner = std::max<std::size_t>(firstBin, 1);
    std::size_t const lastInner = std::min(lastBin, nBins - 2);
    if (firstInner > lastInner || lastInner - firstInner + 1 > kMostReachedInnerBinsToSearch) return false;
    if (guessMissesIn(edges, nBins, firstInner, lastInner, kMostReachedInnerBinsToSearch).far >
        kMostFarMisses)
      return false;

    std::size_t outside = 0;
    for (std::size_t k = 0; k < kValuesSampled; ++k) {
      T const value = data[k * (count / kValuesSampled)];
      outside += !(atLeast(value, edges[0]) && atLeast(edges[nBins], value));
    }
    return outside >= kLeastSampledOnEachSide && kValuesSampled - outside >= kLeastSampledOnEachSide;
  } else {
    return false;
  }
}

// Where every value of class T lies in one bin, the search's first comparisons settle each the same way,
// which the processor predicts: uint8 data between double edges 0, 500 and 1000 took 1.5 times as long to
// count in calls of 8000 elements. A histogram still counts them, for its tallies spare the chain of
// additions that the search's counts of one bin make.
template <class T, class E>
bool classFitsOneBin(E const* edges, std::size_t nBins) {
  if constexpr (std::integral<T>) {
    constexpr mu::Ge atLeast;
    constexpr mu::Gt above;
    constexpr T lowest = std::numeric_limits<T>::lowest();
    constexpr T highest = std::numeric_limits<T>::max();
    return (atLeast(lowest, edges[0]) && above(edges[1], highest)) ||
           (above(lowest, edges[nBins - 1]) && atLeast(edges[nBins], highest));
  } else {
    return false;
  }
}

// Counting compares a value with every inner edge, four values at a time, and the search from a good guess
// compares it with the two edges of one bin; counting also has a block of bins to fill and to read back.
// Among few edges it pays only in calls that are long beside its edges: from 32 elements an inner edge among
// evenly spaced edges, which the guess gets right, and earlier where the guess often misses. With two bins
// the search makes no guess at all, and with three it guesses only for the middle bin.
inline constexpr std::size_t kLeastElementsToCountAmongEvenEdges = 256;
inline constexpr std::size_t kLeastElementsPerInnerEdgeToCountAmongEvenEdges = 32;
inline constexpr std::size_t kLeastElementsToCountAmongUnevenEdges = 32;
inline constexpr std::size_t kLeastElementsToCountAmongThreeUnevenBins = 128;

// Below this many elements neither counting nor a table is ever taken.
inline constexpr std::size_t kLeastElementsForAnyOtherWay =
    std::min({kLeastElementsToCountAmongEvenEdges, kLeastElementsToCountAmongUnevenEdges,
              kLeastElementsToCountAmongThreeUnevenBins});
static_assert(!BinTable<double>::paysFor(2, kLeastElementsForAnyOtherWay - 1));

// A few bins tell well enough whether the guess misses, and cost no more than a few elements.
inline constexpr std::size_t kBinsMeasuredAmongFewEdges = 3;

// Whether a call of `count` elements among these few edges may be long enough for counting, whatever their
// spacing. It reads no edge, so that the shortest calls pay nothing for the choice.
inline bool countingMayPay(std::size_t nBins, std::size_t count) {
  if (nBins == 2) return count >= kLeastElementsToCountAmongEvenEdges;
  return count >=
         (nBins == 3 ? kLeastElementsToCountAmongThreeUnevenBins : kLeastElementsToCountAmongUnevenEdges);
}

// Whether counting costs less than the search among these few edges, which counting must take.
template <class E>
bool countingPays(E const* edges, std::size_t nBins, std::size_t count) {
  std::size_t const innerEdges = nBins - 1;
  if (count >= std::max(kLeastElementsToCountAmongEvenEdges,
                        kLeastElementsPerInnerEdgeToCountAmongEvenEdges * innerEdges))
    return true;
  if (!countingMayPay(nBins, count)) return false;
  GuessMisses const misses = guessMisses(edges, nBins, kBinsMeasuredAmongFewEdges);
  return misses.far > kMostFarMisses || misses.nearby > kMostNearbyMissesOfEvenEdges;
}

// The way for a call of at least two bins and kLeastElementsForAnyOtherWay elements.
template <class T, class E>
Way wayForLongCall(E const* edges, std::size_t nBins, std::size_t count, Use use) {
  if (FewEdges::kTakes<T> && FewEdges::kTakes<E> && nBins - 1 <= FewEdges::kMostInnerEdges) {
    // Few edges are counted or searched; a table of so few bins would gain nothing on either. The edges are
    // checked last, for short calls among even edges never count.
    if (!countingMayPay(nBins, count) || (use == Use::kIndicesOnly && classFitsOneBin<T>(edges, nBins)) ||
        !countingPays(edges, nBins, count))
      return Way::kSearch;
    return FewEdges::takes(edges, nBins) ? Way::kCounting : Way::kSearch;
  }
  // Between two edges the search makes no guess, and settles a value in three comparisons at most: a table
  // took twice as long for int64 data.
  if (nBins == 2) return Way::kSearch;
  if (!BinTable<E>::paysFor(nBins, count) || classMissesInnerBins<T>(edges, nBins, count, use) ||
      edgesTakeTwoValues(edges, nBins, use) || searchPays<T>(edges, nBins, count))
    return Way::kSearch;
  return BinTable<E>::takes(edges, nBins) ? Way::kTable : Way::kSearch;
}

}  // namespace choice

// The way for a call over `count` elements of type T. Counting and the table take only edges that are
// ascending and free of NaN, for which they give the search's bins.
template <class T, class E>
Way chooseWay(E const* edges, std::size_t nBins, std::size_t count, Use use = Use::kCounts) {
  // The search settles a single bin with two comparisons, which writing bin indices by counting cannot beat.
  // Shorter calls than any other way needs are told apart at once, for they are the calls that feel the
  // choice.
  if (nBins == 1 || count < choice::kLeastElementsForAnyOtherWay) return Way::kSearch;
  return choice::wayForLongCall<T>(edges, nBins, count, use);
}

// The same for a histogram of the `count` elements at `data`, which some choices read.
template <class T, class E>
Way chooseWayForHistogram(T const* data, E const* edges, std::size_t nBins, std::size_t count, Use use) {
  Way const way = chooseWay<T>(edges, nBins, count, use);
  if (way == Way::kTable && choice::searchPaysForValuesAcrossAnOuterEdge(data, edges, nBins, count, use))
    return Way::kSearch;
  return way;
}

template <class T, class E>
struct BinFinder {
  E const* edges;
  std::size_t nBins;
  E binWidth;
  BinTable<E> const* table;  // null unless it is the way
  FewEdges const* few;       // null unless it is the way

  // What a way needs for a call. The finder points into it.
  struct Ways {
    std::optional<FewEdges> few;
    std::optional<BinTable<E>> table;

    // The edges must allow the way.
    Ways(E const* edges, std::size_t nBins, Way way) {
      if (way == Way::kCounting) few.emplace(edges, nBins);
      if (way == Way::kTable) table.emplace(edges, nBins);
    }
  };

  BinFinder(E const* edges, std::size_t nBins, Ways const& ways)
      : edges(edges),
        nBins(nBins),
        binWidth(uniformBinWidth(edges, nBins)),
        table(ways.table ? &*ways.table : nullptr),
        few(ways.few ? &*ways.few : nullptr) {}

  // Calls found(i, bin) for each i in [begin, end), in that order, with the bin of data[i], or with nBins if
  // it lies in no bin.
  template <class Found>
  void forEach(T const* data, std::size_t begin, std::size_t end, bool right, Found&& found) const {
    if constexpr (FewEdges::kTakes<T>) {
      if (few) return few->forEach(data, begin, end, right, found);
    }
    if (table) return table->forEach(data, begin, end, right, found);
    for (std::size_t i = begin; i < end; ++i) {
      std::size_t const bin = fastBinaryBinSearch(data[i], edges, nBins, binWidth, right);
      found(i, bin == kNoBin ? nBins : bin);
    }
  }
};

}  // namespace binning
