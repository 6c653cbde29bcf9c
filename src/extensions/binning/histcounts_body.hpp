// The body of the parallel reduction that counts a full array.
//
// Every body has counts of its own, so threads share no counter. The element types appear only in the
// RangeCounter, so that one reduction serves all hundred pairs of them.

#pragma once

#include <tbb/blocked_range.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace binning::histcounts {

// Adds the elements at the positions [begin, end) to `counts`. It may run on several threads at once.
using RangeCounter = std::function<void(std::size_t begin, std::size_t end, double* counts)>;

class mapElemsHistcounts {
 public:
  // All counts start as zero. The counter must outlive the body.
  mapElemsHistcounts(RangeCounter const& counter, std::size_t nBins);
  // `other` may be counting meanwhile, so its counts are not read.
  mapElemsHistcounts(mapElemsHistcounts& other, tbb::split);
  // A body with few bins points into itself.
  mapElemsHistcounts(mapElemsHistcounts const&) = delete;
  mapElemsHistcounts& operator=(mapElemsHistcounts const&) = delete;

  // These three add to the counts that the body holds already.
  void compute(std::size_t begin, std::size_t end) { counter_(begin, end, counts_); }
  void operator()(tbb::blocked_range<std::size_t> const& range) { compute(range.begin(), range.end()); }
  void join(mapElemsHistcounts const& other);

  std::span<double const> counts() const { return {counts_, nBins_}; }

 private:
  static constexpr std::size_t kInlineBins = 10;

  RangeCounter const& counter_;
  std::size_t const nBins_;
  std::array<double, kInlineBins> inlineCounts_{};
  std::unique_ptr<double[]> const heapCounts_;
  double* const counts_;
};

// Stores the counts of the positions [0, n), working in parallel from kParallelThreshold on.
void countAll(RangeCounter const& counter, std::size_t n, std::span<double> counts);

}  // namespace binning::histcounts
