/*
 * Compares both histogram forms with NumPy over many bin counts and shapes, then pins down single
 * values at the edges and calls with an empty extent. The edge tests go through binsOf, which
 * looks at the bin numbers and ignores the counts.
 */
#include "tests/gpukernels/reductions/histc_check.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray, test::Doubles, test::nan;

// Treats the values as one line with stride 1 and a single page. What edges points to depends on
// the form: all the edges in device memory, or the two ends in host memory.
template <class Operation>
Doubles binsOf(Doubles const& values, double const* edges, size_t numBins) {
  DeviceArray<double> const data(values), bins(values.size());
  DeviceArray<unsigned> const counts(numBins);
  typename Operation::template Invoker<double>()(nullptr, counts.data(), bins.data(), data.data(), edges,
                                                 numBins, 1, values.size(), 1);
  return bins.read();
}

Doubles evenBins(Doubles const& values, double first, double last, size_t numBins) {
  double const ends[] = {first, last};
  return binsOf<HistCColonForm>(values, ends, numBins);
}

TEST(Histogram, MatchesNumPyWhereverItsBinsAreKept) {
  test::onEveryGrid([] {
    for (size_t const numBins : {1, 26, 27, 29, 448, 449}) test::checkHistograms<float>(numBins, {35, 70, 3});
    test::checkHistograms<double>(10, {3, 400, 5});
    test::checkHistograms<double>(100, {1, 130'000, 1});
  });
  test::expectOperators(2, {"HistCGeneralForm", "HistCColonForm"});
}

TEST(Histogram, PlacesValuesOnItsEdges) {
  DeviceArray<double> const edges{0, 1, 1, 2};
  // Among equal edges the last one wins, so 1 falls in bin 3 and bin 2 stays empty. Negative zero
  // counts as 0, while NaN and infinity get bin 0.
  EXPECT_EQ(binsOf<HistCGeneralForm>({-0.0, 1, 2, nan, test::inf}, edges.data(), 4),
            (Doubles{1, 3, 4, 0, 0}));
  // The 30 edges are 7 / 29 apart. The last edge itself gets bin 30, its neighbour below bin 29
  // and its neighbour above none, so rounding must not carry a value across an edge.
  EXPECT_EQ(evenBins({-0.0, nan, 7, std::nextafter(7, 0), std::nextafter(7, 8)}, 0, 7, 30),
            (Doubles{1, 0, 30, 29, 0}));
  EXPECT_EQ(evenBins({49}, 0, 49, 2), Doubles{2});
  // All five edges are 3, so the spacing is zero. The value 3 still gets the last bin, and 4 gets
  // none.
  EXPECT_EQ(evenBins({3, 4}, 3, 3, 5), (Doubles{5, 0}));
}

TEST(Histogram, DoesNothingForAnEmptyExtent) {
  double const ends[] = {0, 1};
  for (int empty = 0; empty < 4; ++empty) {
    // One of the four extents is 0 in each round and the others are 1. The null pointers would
    // make any access to the data fail.
    HistCGeneralForm::Invoker<double>()(nullptr, nullptr, nullptr, nullptr, nullptr, empty != 0, empty != 1,
                                        empty != 2, empty != 3);
    HistCColonForm::Invoker<double>()(nullptr, nullptr, nullptr, nullptr, ends, empty != 0, empty != 1,
                                      empty != 2, empty != 3);
  }
  // Errors inside a kernel surface only once the device has finished, so this wait comes before
  // the last error is checked.
  EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
  EXPECT_EQ(cudaGetLastError(), cudaSuccess);
}

}  // namespace
}  // namespace gpuruntime
