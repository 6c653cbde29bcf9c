/*
 * Counts a single line of 2^32 - 1 floats, the largest length that 32 bits can hold, to show that
 * no index wraps or stops short. Only the first and last elements are set, so the expected count
 * is 2.
 */
#include <sys/mman.h>

#include "gpukernels/reductions/histc.hpp"
#include "tests/gpukernels/support.hpp"

namespace {

// The line is untouched pages, which read as zeros and take no memory.
TEST(Histogram, CountsEachElementOnceInALineOfNearly2To32) {
#ifdef VX_CHECKED_BUILD
  GTEST_SKIP() << "Too slow with a sanitizer.";
#endif
  constexpr std::size_t length = (std::size_t{1} << 32) - 1, bytes = length * sizeof(float);
  void* const memory =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) GTEST_SKIP() << "There is not enough address space.";
  // Only a hint to use larger pages and so fewer page faults. Its result can be ignored.
  madvise(memory, bytes, MADV_HUGEPAGE);
  auto* const data = static_cast<float*>(memory);
  data[0] = data[length - 1] = 1;

  // With one bin whose only edge is 1, the zeros fall below it and just the two ones count.
  float const ends[] = {1, 1};
  test::DeviceArray<unsigned> const counts{0};
  gpuruntime::HistCColonForm::Invoker<float>()(nullptr, counts.data(), nullptr, data, ends, 1, 1, length, 1);
  EXPECT_EQ(counts.read(), std::vector{2u});
  munmap(memory, bytes);
}

}  // namespace
