/*
 * Counts a full array into bins by a TBB reduction whose split-off bodies start from zero and are
 * joined by adding bin by bin.
 */
#include "extensions/binning/histcounts_body.hpp"

#include <tbb/parallel_reduce.h>

#include <algorithm>

#include "extensions/binning/elements.hpp"

namespace binning::histcounts {

// Members initialise in declaration order, so heapCounts_ is ready when counts_ reads it: 10 bins
// stay inline, 11 go to the zeroed heap array.
mapElemsHistcounts::mapElemsHistcounts(RangeCounter const& counter, std::size_t nBins)
    : counter_(counter),
      nBins_(nBins),
      heapCounts_(nBins > kInlineBins ? std::make_unique<double[]>(nBins) : nullptr),
      counts_(heapCounts_ ? heapCounts_.get() : inlineCounts_.data()) {}

mapElemsHistcounts::mapElemsHistcounts(mapElemsHistcounts& other, tbb::split)
    : mapElemsHistcounts(other.counter_, other.nBins_) {}

void mapElemsHistcounts::join(mapElemsHistcounts const& other) {
  for (std::size_t bin = 0; bin < nBins_; ++bin) counts_[bin] += other.counts_[bin];
}

void countAll(RangeCounter const& counter, std::size_t n, std::span<double> counts) {
  mapElemsHistcounts body(counter, counts.size());
  if (n < kParallelThreshold) {
    body.compute(0, n);
  } else {
    tbb::parallel_reduce(tbb::blocked_range<std::size_t>(0, n), body, tbb::auto_partitioner());
  }
  // TBB has joined each split-off body by now, so this one holds the totals.
  std::copy(body.counts().begin(), body.counts().end(), counts.begin());
}

}  // namespace binning::histcounts
