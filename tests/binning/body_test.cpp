/*
 * Counts with one body while another is split from it, as a parallel reduction may, and checks the
 * joined totals.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "extensions/binning/histcounts_body.hpp"

namespace {

using binning::histcounts::mapElemsHistcounts;
using binning::histcounts::RangeCounter;

TEST(CountingBody, IsSplitWhileItCountsAndJoinedAfterwards) {
  for (std::size_t const nBins : {10, 11}) {
    RangeCounter const inTurn = [nBins](std::size_t begin, std::size_t end, double* counts) {
      for (std::size_t i = begin; i < end; ++i) counts[i % nBins] += 1;
    };
    mapElemsHistcounts left(inTurn, nBins);
    left.compute(0, nBins);

    std::thread worker([&] { left.compute(nBins, 1000 * nBins); });
    // The worker may still be counting into `left`, so splitting must not disturb its counts.
    mapElemsHistcounts right(left, tbb::split());
    right.compute(1000 * nBins, 1500 * nBins);
    worker.join();
    left.join(right);

    // Each bin gets 1 + 999 from `left` and 500 from `right`.
    EXPECT_EQ(std::vector(left.counts().begin(), left.counts().end()), std::vector(nBins, 1500.0));
  }
}

}  // namespace
