// Which way to the bins a call takes: the search guided by the bin width wherever the edges are spaced evenly
// enough for its guess, counting among few edges, and the table where the guess would often miss or where
// the call is long enough to repay building it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "extensions/binning/bin_finder.hpp"
#include "extensions/binning/edge_spacing.hpp"

namespace {

using binning::Way;

enum class Spacing { kEven, kNearlyEven, kCubes, kEvenWithOneWideBin };

// nBins + 1 edges from 0 to 1. Nearly even edges lie up to a quarter of a bin from the even ones; cubes are
// dense near 0 and wide near 1.
std::vector<double> edgesOf(Spacing spacing, std::size_t nBins) {
  std::vector<double> edges(nBins + 1);
  for (std::size_t k = 0; k <= nBins; ++k) {
    double const even = static_cast<double>(k) / static_cast<double>(nBins);
    double const wobble = 0.25 * std::sin(static_cast<double>(k) * 12.9898) / static_cast<double>(nBins);
    switch (spacing) {
      case Spacing::kEven: edges[k] = even; break;
      case Spacing::kNearlyEven: edges[k] = k == 0 || k == nBins ? even : even + wobble; break;
      case Spacing::kCubes: edges[k] = even * even * even; break;
      case Spacing::kEvenWithOneWideBin: edges[k] = k == nBins ? 2 : even * 0.5; break;
    }
  }
  return edges;
}

TEST(EdgeSpacing, TellsHowOftenTheGuessFromTheBinWidthMisses) {
  std::size_t const kBins = 10'000;
  auto const measure = [](Spacing spacing) {
    std::vector<double> const edges = edgesOf(spacing, kBins);
    return binning::guessMisses(edges.data(), kBins, binning::choice::kMostBinsMeasured);
  };
  binning::GuessMisses const even = measure(Spacing::kEven);
  EXPECT_LT(even.nearby, 1e-6);
  EXPECT_EQ(even.far, 0);

  binning::GuessMisses const nearlyEven = measure(Spacing::kNearlyEven);
  EXPECT_GT(nearlyEven.nearby, 0.05);
  EXPECT_LT(nearlyEven.nearby, 0.3);
  EXPECT_EQ(nearlyEven.far, 0);

  EXPECT_GT(measure(Spacing::kCubes).far, 0.9);
  EXPECT_GT(measure(Spacing::kEvenWithOneWideBin).far, 0.9);

  // A guess that cannot be formed.
  for (std::vector<double> const& edges : std::vector<std::vector<double>>{
           {0, 0, 0, 0}, {-INFINITY, 0, 1, 2}, {0, 1, 2, INFINITY}, {3, 2, 1, 0}}) {
    EXPECT_EQ(binning::guessMisses(edges.data(), 3, 64).far, 1) << edges[0] << " to " << edges[3];
  }
}

struct Choice {
  Spacing spacing;
  std::size_t nBins;
  std::size_t count;
  Way way;
};

char const* nameOf(Way way) {
  switch (way) {
    case Way::kSearch: return "search";
    case Way::kCounting: return "counting";
    case Way::kTable: return "table";
  }
  return "?";
}

TEST(WayChoice, AtTheThresholds) {
  constexpr std::size_t kMillion = 1'000'000;
  Choice const choices[] = {
      // The search settles one bin at once. From 2 to 17 bins are counted in calls long enough: among even
      // edges from 256 elements and 32 an inner edge; among uneven ones from 32, or 128 for 3 bins; with 2
      // bins the search makes no guess, and the spacing does not count.
      {Spacing::kEven, 1, 1'000'000, Way::kSearch},
      {Spacing::kEven, 2, 1, Way::kSearch},
      {Spacing::kCubes, 2, 255, Way::kSearch},
      {Spacing::kCubes, 2, 256, Way::kCounting},
      {Spacing::kEven, 3, 255, Way::kSearch},
      {Spacing::kEven, 3, 256, Way::kCounting},
      {Spacing::kCubes, 3, 127, Way::kSearch},
      {Spacing::kCubes, 3, 128, Way::kCounting},
      {Spacing::kEven, 17, 511, Way::kSearch},
      {Spacing::kEven, 17, 512, Way::kCounting},
      {Spacing::kCubes, 17, 31, Way::kSearch},
      {Spacing::kCubes, 17, 32, Way::kCounting},
      {Spacing::kNearlyEven, 17, 31, Way::kSearch},
      {Spacing::kNearlyEven, 17, 32, Way::kCounting},
      {Spacing::kEvenWithOneWideBin, 17, 32, Way::kCounting},
      {Spacing::kCubes, 17, 20 * kMillion, Way::kCounting},
      // A table needs 16 elements a bin, and serves at most 2^20 bins.
      {Spacing::kEven, 18, 287, Way::kSearch},
      {Spacing::kEven, 18, 288, Way::kTable},
      {Spacing::kCubes, 100'000, 1'599'999, Way::kSearch},
      {Spacing::kCubes, 100'000, 1'600'000, Way::kTable},
      {Spacing::kCubes, 1 << 20, 1 << 24, Way::kTable},
      {Spacing::kCubes, (1 << 20) + 1, 1 << 28, Way::kSearch},
      {Spacing::kEvenWithOneWideBin, 100'000, 1'600'000, Way::kTable},
      // Below the parallel threshold 16 elements a bin repay a table whatever the spacing.
      {Spacing::kEven, 499, 7999, Way::kTable},
      {Spacing::kEven, 500, 8000, Way::kSearch},
      // In parallel calls, evenly spaced edges need 256 elements a bin, and at most 4096 bins.
      {Spacing::kEven, 1000, 255'999, Way::kSearch},
      {Spacing::kEven, 1000, 256'000, Way::kTable},
      {Spacing::kEven, 4096, 100 * kMillion, Way::kTable},
      {Spacing::kEven, 4097, 100 * kMillion, Way::kSearch},
      {Spacing::kEven, 100'000, 1'600'000, Way::kSearch},
      {Spacing::kEven, 1 << 20, 100 * kMillion, Way::kSearch},
      // Nearly even edges as many, and at most 65536 bins.
      {Spacing::kNearlyEven, 10'000, 2'559'999, Way::kSearch},
      {Spacing::kNearlyEven, 10'000, 2'560'000, Way::kTable},
      {Spacing::kNearlyEven, 65536, 100 * kMillion, Way::kTable},
      {Spacing::kNearlyEven, 65537, 100 * kMillion, Way::kSearch},
      {Spacing::kNearlyEven, 1 << 20, 100 * kMillion, Way::kSearch},
  };
  for (Choice const& choice : choices) {
    std::vector<double> const edges = edgesOf(choice.spacing, choice.nBins);
    Way const way = binning::chooseWay<double>(edges.data(), choice.nBins, choice.count);
    EXPECT_EQ(way, choice.way) << nameOf(way) << " in place of " << nameOf(choice.way) << " for "
                               << choice.count << " elements in " << choice.nBins << " bins of spacing "
                               << static_cast<int>(choice.spacing);
  }
}

// Even edges from 0 with one or more dents: at each start, d bins of half a width and then d of one and a
// half, so that the bins in between lie further from the guess the deeper the dent.
std::vector<double> dentedEdges(std::size_t nBins, std::vector<std::size_t> const& starts, std::size_t d) {
  std::vector<double> edges(nBins + 1);
  double x = 0;
  for (std::size_t k = 0; k <= nBins; ++k) {
    edges[k] = x;
    double width = 1;
    for (std::size_t start : starts) {
      if (k >= start && k < start + d) width = 0.5;
      if (k >= start + d && k < start + 2 * d) width = 1.5;
    }
    x += width;
  }
  return edges;
}

// Edges from 0 to 1 that lie up to the amplitude, in bins, from the even ones.
std::vector<double> wobblyEdges(std::size_t nBins, double amplitude) {
  std::vector<double> edges = edgesOf(Spacing::kEven, nBins);
  for (std::size_t k = 1; k < nBins; ++k)
    edges[k] += amplitude * std::sin(static_cast<double>(k) * 12.9898) / static_cast<double>(nBins);
  return edges;
}

// The search keeps even edges while at most 1 bin in 256 lies beyond the bins next to the guess (here 512
// bins are measured, each bin once); a table for nearly even edges serves more bins once more than 1 bin in
// 32 is partly guessed wrong.
TEST(WayChoice, AtTheSpacingThresholds) {
  constexpr std::size_t kBins = 514;
  constexpr std::size_t kCount = 512 * binning::choice::kElementsPerBinMeasured;
  auto const farMisses = [](std::vector<double> const& edges) {
    return binning::guessMisses(edges.data(), kBins, 512).far * 512;
  };
  std::vector<double> const twoFar = dentedEdges(kBins, {100, 300}, 3);
  std::vector<double> const threeFar = dentedEdges(kBins, {100}, 4);
  ASSERT_EQ(farMisses(twoFar), 2);
  ASSERT_EQ(farMisses(threeFar), 3);
  // Values that doubles do not hold never take the table for good guesses, so only the far misses count.
  EXPECT_EQ(binning::chooseWay<long long>(twoFar.data(), kBins, kCount), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<long long>(threeFar.data(), kBins, kCount), Way::kTable);

  // 5000 bins are more than a table for even edges serves, in a call with 256 elements a bin.
  constexpr std::size_t kManyBins = 5000;
  constexpr std::size_t kLongCount = kManyBins * binning::choice::kLeastElementsPerWellGuessedBin;
  std::vector<double> const justEven = wobblyEdges(kManyBins, 0.045);
  std::vector<double> const nearlyEven = wobblyEdges(kManyBins, 0.05);
  auto const nearbyMisses = [](std::vector<double> const& edges) {
    return binning::guessMisses(edges.data(), kManyBins,
                                kLongCount / binning::choice::kElementsPerBinMeasured);
  };
  ASSERT_LT(nearbyMisses(justEven).nearby, binning::choice::kMostNearbyMissesOfEvenEdges);
  ASSERT_GT(nearbyMisses(nearlyEven).nearby, binning::choice::kMostNearbyMissesOfEvenEdges);
  ASSERT_EQ(nearbyMisses(nearlyEven).far, 0);
  EXPECT_EQ(binning::chooseWay<double>(justEven.data(), kManyBins, kLongCount), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<double>(nearlyEven.data(), kManyBins, kLongCount), Way::kTable);
}

TEST(WayChoice, CountingTakesOnlyTheClassesThatDoublesHold) {
  std::vector<double> const edges = edgesOf(Spacing::kCubes, 10);
  EXPECT_EQ(binning::chooseWay<float>(edges.data(), 10, 100), Way::kCounting);
  EXPECT_EQ(binning::chooseWay<long long>(edges.data(), 10, 100), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<long long>(edges.data(), 10, 160), Way::kTable);
  std::vector<long long> const wide = {0, 1, 2, 3, 40};
  EXPECT_EQ(binning::chooseWay<int>(wide.data(), 4, 63), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<int>(wide.data(), 4, 64), Way::kTable);
  // Between two edges the search makes no guess, and a table never pays.
  EXPECT_EQ(binning::chooseWay<int>(wide.data(), 2, 1'000'000), Way::kSearch);
}

// A table for them compares more, and gains nothing where the guess from the bin width is good.
TEST(WayChoice, ValuesOrEdgesThatDoublesDoNotHoldKeepTheSearchAmongEvenEdges) {
  std::vector<long long> even(1001);
  for (std::size_t k = 0; k < even.size(); ++k) even[k] = 1'000'000 * static_cast<long long>(k);
  std::vector<double> const evenDoubles = edgesOf(Spacing::kEven, 1000);
  std::vector<double> const cubes = edgesOf(Spacing::kCubes, 1000);
  EXPECT_EQ(binning::chooseWay<double>(evenDoubles.data(), 1000, 10'000'000), Way::kTable);
  EXPECT_EQ(binning::chooseWay<long long>(evenDoubles.data(), 1000, 10'000'000), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<double>(even.data(), 1000, 10'000'000), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<long long>(cubes.data(), 1000, 10'000'000), Way::kTable);
}

// Where no value of the data's class reaches an inner bin, every value is settled by the search's first
// comparisons, which a table cannot beat.
TEST(WayChoice, NarrowDataOutsideTheInnerBinsKeepsTheSearch) {
  constexpr std::size_t kBins = 1000;
  constexpr std::size_t kCount = 1'600'000;
  auto const evenEdges = [](int first, int width) {
    std::vector<int> edges(kBins + 1);
    for (std::size_t k = 0; k <= kBins; ++k) edges[k] = first + width * static_cast<int>(k);
    return edges;
  };
  // uint8 reaches at most 255; int8 at least -128.
  EXPECT_EQ(binning::chooseWay<unsigned char>(evenEdges(0, 256).data(), kBins, kCount), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<unsigned char>(evenEdges(0, 255).data(), kBins, kCount), Way::kTable);
  EXPECT_EQ(binning::chooseWay<unsigned char>(evenEdges(0, 1).data(), kBins, kCount), Way::kTable);
  EXPECT_EQ(binning::chooseWay<signed char>(evenEdges(-129 - 999, 1).data(), kBins, kCount), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<signed char>(evenEdges(-128 - 999, 1).data(), kBins, kCount), Way::kTable);
  EXPECT_EQ(binning::chooseWay<int>(evenEdges(0, 1000).data(), kBins, kCount), Way::kTable);
  // Among few edges bin indices alone are not counted where the class lies in one bin; histograms count them.
  std::vector<double> const fewAbove = {0, 256, 1000};
  std::vector<double> const fewReached = {0, 255, 1000};
  constexpr auto kIndices = binning::Use::kIndicesOnly;
  EXPECT_EQ(binning::chooseWay<unsigned char>(fewAbove.data(), 2, 7999, kIndices), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<unsigned char>(fewReached.data(), 2, 7999, kIndices), Way::kCounting);
  EXPECT_EQ(binning::chooseWay<signed char>(fewAbove.data(), 2, 7999, kIndices), Way::kCounting);
  EXPECT_EQ(binning::chooseWay<unsigned char>(fewAbove.data(), 2, 7999), Way::kCounting);
  // Long histograms with fewer than 4096 bins take the table again, for its integer tallies.
  constexpr std::size_t kLong = std::size_t{1} << 23;
  EXPECT_EQ(binning::chooseWay<unsigned char>(evenEdges(0, 256).data(), kBins, kLong - 1), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<unsigned char>(evenEdges(0, 256).data(), kBins, kLong), Way::kTable);
  EXPECT_EQ(
      binning::chooseWay<unsigned char>(evenEdges(0, 256).data(), kBins, kLong, binning::Use::kIndicesOnly),
      Way::kSearch);
  std::vector<int> many(4097);
  for (std::size_t k = 0; k < many.size(); ++k) many[k] = 256 * static_cast<int>(k);
  EXPECT_EQ(binning::chooseWay<unsigned char>(many.data(), 4095, kLong), Way::kTable);
  EXPECT_EQ(binning::chooseWay<unsigned char>(many.data(), 4096, kLong), Way::kSearch);
}

// Where narrow data reaches a few inner bins that the bin width guesses well, and a good share of its values
// lies outside the edges, a histogram keeps the search, which settles those values at its first comparisons.
// The choice reads 64 values spread over the data.
TEST(WayChoice, NarrowDataAcrossAnOuterEdgeKeepsTheSearchInHistograms) {
  constexpr std::size_t kBins = 1000;
  constexpr std::size_t kCount = 1'000'000;
  constexpr std::size_t kSampled = 64;
  constexpr auto kCounts = binning::Use::kCounts;
  constexpr auto kWithIndices = binning::Use::kCountsAndIndices;
  // Edges 8 apart from `first`: int8 values up to 127 reach the inner bins 1 to (127 - first) / 8.
  auto const edgesFrom = [](short first) {
    std::vector<short> edges(kBins + 1);
    for (std::size_t k = 0; k <= kBins; ++k) edges[k] = static_cast<short>(first + 8 * static_cast<int>(k));
    return edges;
  };
  // Zeros, but -128, outside the edges, at the first `outside` places that the choice reads.
  auto const dataWithOutside = [](std::size_t outside, std::size_t count) {
    std::vector<signed char> data(count, 0);
    for (std::size_t k = 0; k < outside; ++k) data[k * (count / kSampled)] = -128;
    return data;
  };
  auto const wayFor = [&](std::vector<short> const& edges, std::size_t outside, std::size_t count,
                          binning::Use use) {
    std::vector<signed char> const data = dataWithOutside(outside, count);
    return binning::chooseWayForHistogram(data.data(), edges.data(), kBins, count, use);
  };

  std::vector<short> const sixteenReached = edgesFrom(-8);
  std::vector<short> const seventeenReached = edgesFrom(-9);
  // An eighth of the sampled values on either side of the edges.
  EXPECT_EQ(wayFor(sixteenReached, 8, kCount, kCounts), Way::kSearch);
  EXPECT_EQ(wayFor(sixteenReached, 7, kCount, kCounts), Way::kTable);
  EXPECT_EQ(wayFor(sixteenReached, kSampled - 8, kCount, kCounts), Way::kSearch);
  EXPECT_EQ(wayFor(sixteenReached, kSampled - 7, kCount, kCounts), Way::kTable);
  // At most 16 inner bins reached.
  EXPECT_EQ(wayFor(seventeenReached, 32, kCount, kCounts), Way::kTable);
  // Bin indices alone, and the choice from the edges alone, keep the table.
  EXPECT_EQ(binning::chooseWay<signed char>(sixteenReached.data(), kBins, kCount), Way::kTable);
  EXPECT_EQ(wayFor(sixteenReached, 32, kCount, binning::Use::kIndicesOnly), Way::kTable);
  // Counts alone are tallied from 4096 elements a place, and keep the table there; bin indices are not.
  constexpr std::size_t kTallied = 4096 * (kBins + 1);
  EXPECT_EQ(wayFor(sixteenReached, 32, kTallied - 1, kCounts), Way::kSearch);
  EXPECT_EQ(wayFor(sixteenReached, 32, kTallied, kCounts), Way::kTable);
  EXPECT_EQ(wayFor(sixteenReached, 32, kTallied, kWithIndices), Way::kSearch);
  // Where the bin width guesses the reached bins badly, the table keeps its gain: 0 to 32767 in 4096 bins, a
  // width of 7 where the edges lie 8 apart.
  std::vector<short> widthOff(4097);
  for (std::size_t k = 0; k < widthOff.size(); ++k)
    widthOff[k] = static_cast<short>(std::lround(32767.0 * static_cast<double>(k) / 4096));
  std::vector<signed char> const half = dataWithOutside(32, kCount);
  EXPECT_EQ(binning::chooseWayForHistogram(half.data(), widthOff.data(), 4096, kCount, kCounts), Way::kTable);
}

// The table cannot part equal edges, and a histogram over integer edges of two values keeps the search.
TEST(WayChoice, HistogramsOverIntegerEdgesOfTwoValuesKeepTheSearch) {
  constexpr std::size_t kBins = 4096;
  constexpr std::size_t kCount = 10'000'000;
  auto const edgesUpTo = [](short top) {
    std::vector<short> edges(kBins + 1);
    for (std::size_t k = 0; k <= kBins; ++k) edges[k] = static_cast<short>(top * static_cast<int>(k) / 4096);
    return edges;
  };
  std::vector<short> const twoValues = edgesUpTo(1);
  std::vector<short> const threeValues = edgesUpTo(2);
  EXPECT_EQ(binning::chooseWay<short>(twoValues.data(), kBins, kCount), Way::kSearch);
  EXPECT_EQ(binning::chooseWay<short>(threeValues.data(), kBins, kCount), Way::kTable);
  EXPECT_EQ(binning::chooseWay<short>(twoValues.data(), kBins, kCount, binning::Use::kIndicesOnly),
            Way::kTable);
}

// Counting and the table give the search's bins only among ascending edges free of NaN.
TEST(WayChoice, EdgesOutOfOrderOrWithNaNKeepTheSearch) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t const nBins : {5, 100'000}) {
    std::vector<double> edges = edgesOf(Spacing::kCubes, nBins);
    for (double const wrong : {kNaN, -1.0}) {
      std::vector<double> spoilt = edges;
      spoilt[nBins / 2] = wrong;
      EXPECT_EQ(binning::chooseWay<double>(spoilt.data(), nBins, 100 * nBins), Way::kSearch)
          << nBins << " bins with " << wrong;
    }
  }
}

}  // namespace
