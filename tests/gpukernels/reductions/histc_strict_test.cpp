/*
 * Runs both histogram forms on a small simulated grid, in both modes, with 26 and 27 bins.
 */
#include "tests/gpukernels/reductions/histc_check.hpp"

namespace {

TEST(Histogram, IdleRowsAndFurtherStepsMeetEveryBarrier) {
  device::cpu::ScopedDevice const small(test::smallGrid());
  test::inBothModes([] {
    for (size_t const numBins : {26, 27}) test::checkHistograms<float>(numBins, {17, 10, 3});
  });
}

}  // namespace
