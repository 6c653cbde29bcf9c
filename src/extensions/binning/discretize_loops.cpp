/*
 * Hands a loop body the positions [0, n), in one call on the calling thread or in TBB ranges.
 */
#include "extensions/binning/discretize_loops.hpp"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace binning::discretize {

void forEachRange(std::size_t n, std::function<void(std::size_t, std::size_t)> const& body) {
  using Range = tbb::blocked_range<std::size_t>;
  if (n < kParallelThreshold) {
    // With n = 0 the body still runs once, over [0, 0).
    body(0, n);
  } else {
    auto const runBody = [&body](Range const& range) { body(range.begin(), range.end()); };
    tbb::parallel_for(Range(0, n), runBody, tbb::auto_partitioner());
  }
}

}  // namespace binning::discretize
