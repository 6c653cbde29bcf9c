/*
 * Makes the copying of the taps fail for each kind of convolution, then checks that an error is
 * left behind and the output is untouched. The vector and matrix calls fail because of their tap
 * count, the square one through a simulated copy failure.
 */
#include <functional>

#include "gpukernels/convolutions/matrix.hpp"
#include "gpukernels/convolutions/square.hpp"
#include "gpukernels/convolutions/vector.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using device::cpu::Call;

TEST(Convolution, LaunchesNothingIfTheTapsCannotBeCopied) {
  // The 7 in the output is a sentinel: a kernel that ran would overwrite it with a sum.
  test::DeviceArray<double> const in{1}, taps(std::vector(2593, 1.0)), out{7};
  size_t const size[] = {1, 1};
  auto const vector = [&](size_t extraTaps) {
    ConvolutionVector::Invoker<double, mpl_::int_<1>>()(nullptr, out.data(), in.data(), taps.data(),
                                                        {0, 1, 1, extraTaps, 0, 0, true});
  };
  auto const matrix = [&](size_t extraTaps) {
    ConvolutionMatrix::Invoker<double, mpl_::int_<1>>()(
        nullptr, out.data(), in.data(), taps.data(), size, size,
        {0, 0, extraTaps, {0, 0, 1, 1}, {0, 0}, 0, 0, 0, 0, 1, 1, true}, 2,
        convolutioncommon::KernelType::Row);
  };
  std::function<void()> const calls[] = {
      [&] { vector(taps.size() - 1); },  // one more than constant memory holds
      [&] { matrix(taps.size() - 1); },
      [&] {
        device::cpu::ScopedFailure const failure(Call::Copy);
        ConvolutionSquare::Invoker<double, mpl_::size_t<3>>()(nullptr, out.data(), in.data(), taps.data(),
                                                              size, size, 0, size, {});
      }};
  for (auto const& call : calls) {
    call();
    // Reading the last error also resets it, so each call is judged by its own error.
    EXPECT_NE(cudaGetLastError(), cudaSuccess);
    EXPECT_EQ(out.read()[0], 7);
  }
}

}  // namespace
}  // namespace gpuruntime
