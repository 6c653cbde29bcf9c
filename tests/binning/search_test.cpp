// What the search promises for widths and edges that no sound caller gives it.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "extensions/binning/bin_search.hpp"

namespace {

using binning::fastBinaryBinSearch;
using binning::kNoBin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The shared edge tells the sides apart: 4 is edges[3], so it lies in bin 3 left-closed and in bin
// 2 right-closed. Zero, negative, NaN, infinite and far too small or large widths must all give
// these same bins.
TEST(BinSearch, TheWidthChangesNoResult) {
  std::vector<double> const edges = {0, 1, 2, 4, 8, 16, 32, 64, 128};
  for (double const width : {0.0, -1.0, kNaN, kInf, 1e-300, 1e300, 0.5, 1.0, 3.0, 16.0}) {
    for (std::size_t bin = 0; bin < 8; ++bin) {
      EXPECT_EQ(fastBinaryBinSearch(edges[bin], edges.data(), 8, width, false), bin) << width;
      EXPECT_EQ(fastBinaryBinSearch(edges[bin + 1], edges.data(), 8, width, true), bin) << width;
    }
  }
}

// AddressSanitizer watches the reads.
TEST(BinSearch, StaysInsideEdgesThatAreUnsortedOrNaN) {
  double const pool[] = {-kInf, 0, 1, 2, 3, 4, 5, kInf, kNaN};
  std::mt19937 random(1);
  for (int round = 0; round < 20'000; ++round) {
    std::size_t const nBins = 1 + round % 9;
    std::vector<double> edges(nBins + 1);
    for (double& edge : edges) edge = pool[random() % std::size(pool)];
    // The width comes from the same spoilt edges, so it may itself be NaN, infinite or negative.
    double const width = binning::uniformBinWidth(edges.data(), nBins);
    for (double const value : pool) {
      std::size_t const bin = fastBinaryBinSearch(value, edges.data(), nBins, width, round % 2 == 0);
      // Such edges define no right bin, so the test asks just for an index that a caller can use
      // or for kNoBin.
      ASSERT_TRUE(bin < nBins || bin == kNoBin);
    }
  }
}

}  // namespace
