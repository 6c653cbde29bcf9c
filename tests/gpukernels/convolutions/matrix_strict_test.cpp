/*
 * Shifts a line by one element with the matrix convolution, as a row and as a column, in both
 * modes and on every grid.
 */
#include <numeric>

#include "gpukernels/convolutions/matrix.hpp"
#include "tests/gpukernels/support.hpp"

using gpuruntime::convolutioncommon::KernelType;

// The line is long enough that a block of the small grid stages several tiles.
TEST(ConvolutionMatrix, ShiftsALineWithRealThreads) {
  for (KernelType const pass : {KernelType::Row, KernelType::Column}) {
    size_t const size[] = {pass == KernelType::Row ? 1u : 520u, pass == KernelType::Row ? 200u : 1u};
    std::vector<double> line(size[0] * size[1]), shifted = line;
    // The taps {0, 1} make output i equal to input i - 1, and 0 from the padding for i = 0. The
    // input 1, 2, 3 thus becomes 0, 1, 2.
    std::iota(line.begin(), line.end(), 1);
    std::iota(shifted.begin(), shifted.end(), 0);
    test::DeviceArray<double> const in(line), taps{0, 1};
    test::inBothModes([&] {
      test::onEveryGrid([&] {
        test::DeviceArray<double> const out(line.size());
        gpuruntime::ConvolutionMatrix::Invoker<double, mpl_::int_<2>>()(
            nullptr, out.data(), in.data(), taps.data(), size, size,
            {0, 0, 0, {0, 0, size[0], size[1]}, {0, 0}, 0, 0, 0, 0, size[0], size[1], true}, 3, pass);
        EXPECT_EQ(out.read(), shifted);
      });
    });
  }
}
