/*
 * Shifts a line of 1100 elements by one in both modes: one unrolled and one extra tap, {0, 1},
 * turn 1, 2, 3 into 0, 1, 2.
 */
#include <numeric>

#include "gpukernels/convolutions/vector.hpp"
#include "tests/gpukernels/support.hpp"

TEST(ConvolutionVector, ShiftsWithRealThreads) {
  std::vector<double> line(1100), shifted = line;
  std::iota(line.begin(), line.end(), 1);
  std::iota(shifted.begin(), shifted.end(), 0);
  test::DeviceArray<double> const in(line), taps{0, 1};
  test::inBothModes([&] {
    test::DeviceArray<double> const out(line.size());
    gpuruntime::ConvolutionVector::Invoker<double, mpl_::int_<1>>()(
        nullptr, out.data(), in.data(), taps.data(), {0, line.size(), line.size(), 1, 0, 0, true});
    EXPECT_EQ(out.read(), shifted);
  });
}
