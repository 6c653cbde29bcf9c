/*
 * Turns an extent or a number of blocks into a Geometry: the grid, the block and, for tiled
 * extents, the steps. The schemes with a single row of blocks settle a block size and go through
 * folded(); the others go through stepped(), directly or by way of steppedIfNeeded(). Block counts
 * are rounded up, so a geometry covers at least what was asked for, and the device side has to
 * pass over the rest. Nothing is kept between calls, and the grid limits are read from the current
 * device each time.
 */
#include "gpukernels/launcher/choosers.hpp"

#include <algorithm>

#include "gpukernels/util/device_properties.hpp"
#include "gpukernels/util/host_device_math.hpp"

namespace gpuruntime {
namespace {

using gpucommon::hostDeviceMath::ceiledIntegerDivision;
using Limits = boost::array<size_t, 3>;

// Caps the blocks that the choosers size themselves, even where the kernel would allow more
// threads.
constexpr size_t fullBlock = device::maxBlockThreads;

size_t threadLimit(cudaFuncAttributes const& kernel) {
  return static_cast<size_t>(kernel.maxThreadsPerBlock);
}

// Rounding the rows up first keeps the row length within the limit. With a limit of 65535, 65537
// blocks become 2 rows of 32769, which leaves one spare block.
Geometry folded(size_t blocks, size_t blockSize) {
  size_t const limit = util::getCurrentDeviceProperties().usableGridSize[0];
  if (blocks <= limit) return {{blocks}, {blockSize}};
  size_t const rows = ceiledIntegerDivision(blocks, limit);
  return {{ceiledIntegerDivision(blocks, rows), rows}, {blockSize}};
}

Size3 divide(Size3 const& extent, Size3 const& unit) {
  return {ceiledIntegerDivision(extent.x, unit.x), ceiledIntegerDivision(extent.y, unit.y),
          ceiledIntegerDivision(extent.z, unit.z)};
}

// Where steps are needed at all, there are at least four.
size_t stepCount(size_t blocks, size_t limit) {
  return blocks <= limit ? 1 : std::max<size_t>(ceiledIntegerDivision(blocks, limit), 4);
}

// Each axis is stepped on its own. With 70001 blocks along x and a limit of 65535, stepCount gives
// 4 and each step is 17501 blocks wide, 3 more in total than needed.
Geometry stepped(Size3 const& extent, Size3 const& block, Limits const& limits) {
  Size3 const blocks = divide(extent, block);
  Size3 const steps{stepCount(blocks.x, limits[0]), stepCount(blocks.y, limits[1]),
                    stepCount(blocks.z, limits[2])};
  return {divide(blocks, steps), block, steps};
}

Geometry steppedIfNeeded(Size3 const& extent, Size3 const& singleStepBlock, Size3 const& multiStepBlock,
                         Limits const& limits) {
  Geometry const single = stepped(extent, singleStepBlock, limits);
  // The step count depends on the block, so the whole geometry is computed anew for the other
  // block.
  return single.steps == Size3{} ? single : stepped(extent, multiStepBlock, limits);
}

}  // namespace

Geometry elementwisedetail::chooseElementwiseGridAndBlock(cudaFuncAttributes const& kernel, size_t n) {
  size_t const blockSize = std::min(threadLimit(kernel), fullBlock);
  return folded(n == 0 ? 0 : ceiledIntegerDivision(n, blockSize), blockSize);
}

// The kernel's limit cuts rows before it cuts width. If fullBlock is 256, an nx of 100 gives 100
// by 2; a limit of 128 threads makes that 100 by 1, and a limit of 64 makes the width 64. The
// height may exceed ny.
Size3 elementwise2ddetail::choose2DBlock(cudaFuncAttributes const& kernel, size_t nx, size_t ny) {
  Size3 const block = nx >= fullBlock ? Size3{fullBlock, std::min<size_t>(ny, 1)} : Size3{nx, fullBlock / nx};
  size_t const most = threadLimit(kernel);
  if (block.x * block.y <= most) return block;
  return block.x > most ? Size3{most} : Size3{block.x, most / block.x};
}

Geometry elementwise2ddetail::chooseElementwise2DGridAndBlock(cudaFuncAttributes const& singleStep,
                                                              cudaFuncAttributes const& multiStep, size_t nx,
                                                              size_t ny) {
  return steppedIfNeeded({nx, ny}, choose2DBlock(singleStep, nx, ny), choose2DBlock(multiStep, nx, ny),
                         util::getCurrentDeviceProperties().usableGridSize);
}

Size3 elementwise3ddetail::choose3DBlock(Limits const& maxThreadsDim, cudaFuncAttributes const& kernel,
                                         size_t nx, size_t ny, size_t /*nz*/) {
  Size3 block = nx >= fullBlock ? Size3{fullBlock} : Size3{nx, std::min(fullBlock / nx, maxThreadsDim[1])};
  // Here ny is below the old block.y, so block.x * ny stays within fullBlock and the quotient is
  // at least 1. If fullBlock is 256, an nx of 10 and an ny of 5 cut 25 rows to 5 and leave room
  // for 5 pages.
  if (block.y > ny) block = {block.x, ny, std::min(fullBlock / (block.x * ny), maxThreadsDim[2])};

  size_t const most = threadLimit(kernel);
  size_t const area = block.x * block.y;
  // From here on the kernel's limit is met by giving up depth first, then height, then width. A
  // block of 10 by 5 by 5 under a limit of 128 keeps 128 / 50 = 2 pages.
  if (area * block.z <= most) return block;
  if (block.x > most) return {most};
  if (area > most) return {block.x, std::min(maxThreadsDim[1], most / block.x)};
  return {block.x, block.y, std::min(maxThreadsDim[2], most / area)};
}

Geometry elementwise3ddetail::chooseElementwise3DGridAndBlock(cudaFuncAttributes const& singleStep,
                                                              cudaFuncAttributes const& multiStep, size_t nx,
                                                              size_t ny, size_t nz) {
  CUDADeviceProperties const& limits = util::getCurrentDeviceProperties();
  return steppedIfNeeded({nx, ny, nz}, choose3DBlock(limits.maxThreadsDim, singleStep, nx, ny, nz),
                         choose3DBlock(limits.maxThreadsDim, multiStep, nx, ny, nz), limits.usableGridSize);
}

Geometry fixed1dblockdetail::chooseFixed1DBlockGrid(size_t numThreads, size_t blockSize) {
  return folded(ceiledIntegerDivision(numThreads, blockSize), blockSize);
}

Geometry fixed1dblockand1dgriddetail::chooseFixed1DBlockAnd1DGrid(cudaFuncAttributes const&, size_t blockSize,
                                                                  size_t numBlocks) {
  return folded(numBlocks, blockSize);
}

Geometry fixednumblocksdetail::chooseFixedNumBlocksGrid(cudaFuncAttributes const& kernel, size_t numBlocks) {
  return folded(numBlocks, std::min(threadLimit(kernel), fullBlock));
}

Geometry fixed2dblockdetail::chooseFixed2DBlockGrid(size_t nx, size_t ny, size_t blockWidth,
                                                    size_t blockHeight) {
  return stepped({nx, ny}, {blockWidth, blockHeight}, util::getCurrentDeviceProperties().usableGridSize);
}

Geometry fixed2dblockwithpagesdetail::chooseFixed2DBlockWithPagesGrid(size_t nx, size_t ny, size_t numPages,
                                                                      size_t blockWidth, size_t blockHeight) {
  Limits const& limits = util::getCurrentDeviceProperties().usableGridSize;
  Geometry geometry = stepped({nx, ny}, {blockWidth, blockHeight}, limits);
  // Pages take no more steps than they need.
  geometry.steps.z = ceiledIntegerDivision(numPages, limits[2]);
  // With a depth limit of 4, 5 pages take 2 steps of 3, and the sixth page is a spare one.
  geometry.grid.z = geometry.steps == Size3{} ? numPages : ceiledIntegerDivision(numPages, geometry.steps.z);
  return geometry;
}

}  // namespace gpuruntime
