// The host's side of the eight schemes, which all kernels share. One kernel serves grids with and without
// steps.

#include "gpukernels/launcher/choosers.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/check.hpp"
#include "gpukernels/util/device_properties.hpp"

namespace gpuruntime {

using device::KernelCall;

namespace {

// Throws when the query fails, so a caller never reads unset attributes. The thread limit holds
// for this kernel on the current device, so it is asked for anew at each launch.
cudaFuncAttributes attributesOf(KernelCall const& call) {
  cudaFuncAttributes attributes;
  util::checkAndThrow(cudaFuncGetAttributes(&attributes, call.entry));
  return attributes;
}

// The same attributes stand for both the single-step and the multi-step kernel, so a stepped grid
// keeps the block that was chosen first.
cudaError_t launchKernel3DGrid(KernelCall const& call, cudaStream_t stream, Size3 const& extent) {
  cudaFuncAttributes const kernel = attributesOf(call);
  Geometry const geometry =
      elementwise3ddetail::chooseElementwise3DGridAndBlock(kernel, kernel, extent.x, extent.y, extent.z);
  return device::launch(call, {geometry, extent}, stream);
}

// For a device whose grids have no depth: each block steps through the pages.
cudaError_t launchKernel2DGrid(KernelCall const& call, cudaStream_t stream, Size3 const& extent) {
  cudaFuncAttributes const kernel = attributesOf(call);
  Geometry geometry =
      elementwise2ddetail::chooseElementwise2DGridAndBlock(kernel, kernel, extent.x, extent.y);
  // Set after the chooser, which knows nothing of pages; the steps along x and y stay as chosen.
  // An extent.z of 10 gives ten steps along z.
  geometry.steps.z = extent.z;
  return device::launch(call, {geometry, extent}, stream);
}

}  // namespace

// Returns before anything is queried, so an empty extent succeeds even where the kernel or the
// device would raise.
cudaError_t elementwisedetail::launchKernel(KernelCall const& call, cudaStream_t stream, size_t n) {
  if (n == 0) return cudaSuccess;
  return device::launch(call, {chooseElementwiseGridAndBlock(attributesOf(call), n), {n}}, stream);
}

cudaError_t elementwise2ddetail::launchKernel(KernelCall const& call, cudaStream_t stream, size_t nx,
                                              size_t ny) {
  // This also keeps a zero nx from choose2DBlock, which divides by it.
  if (nx == 0 || ny == 0) return cudaSuccess;
  cudaFuncAttributes const kernel = attributesOf(call);
  return device::launch(call, {chooseElementwise2DGridAndBlock(kernel, kernel, nx, ny), {nx, ny}}, stream);
}

cudaError_t elementwise3ddetail::launchKernel(KernelCall const& call, cudaStream_t stream, size_t nx,
                                              size_t ny, size_t nz) {
  // A missing device raises even for an empty extent.
  auto const launch = util::getCurrentDeviceProperties().major >= 2 ? launchKernel3DGrid : launchKernel2DGrid;
  // Has to precede the call below, since the block choosers behind both functions divide by nx.
  if (nx == 0 || ny == 0 || nz == 0) return cudaSuccess;
  return launch(call, stream, {nx, ny, nz});
}

cudaError_t fixed1dblockdetail::launchKernel(KernelCall const& call, cudaStream_t stream, size_t numThreads,
                                             size_t blockSize) {
  if (numThreads == 0) return cudaSuccess;
  // The extent is the caller's count, not the rounded one, because isInside() compares against it.
  // 1000 threads in blocks of 300 launch 4 blocks, and threads 1000 to 1199 count as outside.
  return device::launch(call, {chooseFixed1DBlockGrid(numThreads, blockSize), {numThreads}}, stream);
}

cudaError_t fixed1dblockand1dgriddetail::launchKernel(KernelCall const& call, cudaStream_t stream,
                                                      size_t blockSize, size_t numBlocks) {
  if (blockSize == 0 || numBlocks == 0) return cudaSuccess;
  // The chooser ignores the attributes, but asking for them still raises for a kernel that cannot
  // be queried.
  Geometry const geometry = chooseFixed1DBlockAnd1DGrid(attributesOf(call), blockSize, numBlocks);
  return device::launch(call, {geometry, {numBlocks}}, stream);
}

cudaError_t fixednumblocksdetail::launchKernel(KernelCall const& call, cudaStream_t stream,
                                               size_t numBlocks) {
  if (numBlocks == 0) return cudaSuccess;
  // The extent carries numBlocks to the device, where locate() drops each block whose index
  // reaches it. That is how the spare blocks of a folded grid are kept from the functor.
  return device::launch(call, {chooseFixedNumBlocksGrid(attributesOf(call), numBlocks), {numBlocks}}, stream);
}

cudaError_t fixed2dblockdetail::launchKernel(KernelCall const& call, cudaStream_t stream, size_t nx,
                                             size_t ny, size_t blockWidth, size_t blockHeight) {
  if (nx == 0 || ny == 0) return cudaSuccess;
  // The extent is in elements, not blocks: the iterator tests x() and y() against it in the blocks
  // that overhang the edge.
  return device::launch(call, {chooseFixed2DBlockGrid(nx, ny, blockWidth, blockHeight), {nx, ny}}, stream);
}

cudaError_t fixed2dblockwithpagesdetail::launchKernel(KernelCall const& call, cudaStream_t stream, size_t nx,
                                                      size_t ny, size_t numPages, size_t blockWidth,
                                                      size_t blockHeight) {
  // Zero pages must not reach the chooser, which derives the number of page steps from them and
  // may divide by it.
  if (nx == 0 || ny == 0 || numPages == 0) return cudaSuccess;
  Geometry const geometry = chooseFixed2DBlockWithPagesGrid(nx, ny, numPages, blockWidth, blockHeight);
  return device::launch(call, {geometry, {nx, ny, numPages}}, stream);
}

}  // namespace gpuruntime
