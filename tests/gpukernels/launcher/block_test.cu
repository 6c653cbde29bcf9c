#include "tests/gpukernels/launcher/block_kernels.hpp"

TEST(BlockKernels, ShareMemoryAcrossBarriers) {
  test::onEveryGrid(gpuruntime::checkBlockSums<>);
  test::onEveryGrid(gpuruntime::checkTranspose);
}
