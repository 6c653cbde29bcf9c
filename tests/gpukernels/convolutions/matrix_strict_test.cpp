#include "gpukernels/convolutions/matrix.hpp"
#include "tests/gpukernels/support.hpp"

TEST(ConvolutionMatrix, ShiftsRowsWithRealThreads) {
  std::vector<double> page(200), shifted(200);
  for (size_t i = 0; i < 200; ++i) page[i] = i + 1, shifted[i] = i;
  test::DeviceArray<double> const in(page), taps{0, 1};
  size_t const size[] = {1, 200};
  test::inBothModes([&] {
    test::onEveryGrid([&] {
      test::DeviceArray<double> const out(200);
      gpuruntime::ConvolutionMatrix::Invoker<double, mpl_::int_<2>>()(
          nullptr, out.data(), in.data(), taps.data(), size, size,
          {0, 0, 0, {0, 0, 1, 200}, {0, 0}, 0, 0, 0, 0, 1, 200, true}, 3,
          gpuruntime::convolutioncommon::KernelType::Row);
      EXPECT_EQ(out.read(), shifted);
    });
  });
}
