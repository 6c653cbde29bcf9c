/*
 * Filters three samples that lie 2^31 elements apart, in place, to check that offsets are computed
 * in more than 32 bits.
 */
#include <sys/mman.h>

#include "gpukernels/filter/iir.hpp"
#include "tests/gpukernels/support.hpp"

// The CPU device can work on any memory, and of this mapping only three pages come into being.
TEST(IIRFilter, ReachesSamplesBeyond32BitOffsets) {
  constexpr std::size_t stride = std::size_t{1} << 31;
  constexpr std::size_t bytes = (2 * stride + 1) * sizeof(float);
  void* const memory =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // MAP_FAILED is not null, so this must come before the pointer takes ownership and would unmap
  // it.
  ASSERT_NE(memory, MAP_FAILED);
  auto const unmap = [](float* mapped) { munmap(mapped, bytes); };
  std::unique_ptr<float[], decltype(unmap)> const signal(static_cast<float*>(memory));

  signal[0] = 1;
  // These give y[n] = x[n] + 0.5 * y[n - 1], so the impulse decays as 1, 0.5, 0.25.
  test::DeviceArray<float> const b{1.0f}, a{1.0f, -0.5f};
  gpuruntime::IIRFilter::Invoker<float, gpuruntime::FilterOrder<1>>()(
      nullptr, signal.get(), nullptr, b.data(), a.data(), signal.get(), nullptr, 1, 2, 3, 1, stride, 1, 0);
  EXPECT_EQ(signal[0], 1);
  EXPECT_EQ(signal[stride], 0.5);
  EXPECT_EQ(signal[2 * stride], 0.25);
}
