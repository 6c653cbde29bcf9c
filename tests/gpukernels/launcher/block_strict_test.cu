#include <cstdlib>

#include "tests/gpukernels/launcher/block_kernels.hpp"

TEST(StrictMode, GivesTheSameResults) {
  test::inBothModes([] {
    test::onEveryGrid(gpuruntime::checkBlockSums<>);
    test::onEveryGrid(gpuruntime::checkTranspose);
  });
}

#ifdef __SANITIZE_THREAD__
TEST(StrictModeDeathTest, CatchesAMissingBarrier) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  gpuruntime::checkBlockSums<false>();  // The ordinary mode does not notice.
  device::cpu::ScopedStrictMode const strict;
  EXPECT_DEATH((gpuruntime::checkBlockSums<false>(), std::exit(0)), "data race");
}
#endif
