// The launch schemes whose block shape, or number of blocks, is the caller's. A block has 1 to 256 threads.
//
// A functor's `apply` takes the scheme's iterator and is called for each thread, or takes
// cuda::Block<Iterator> and is called for each block. The launchers behave as those of elementwise.hpp do.

#pragma once

#include "gpukernels/launcher/iterators.hpp"
#include "gpukernels/util/operation.hpp"
#include "platform/device/launch.hpp"

namespace gpuruntime {

namespace detail {

template <class Functor, class Iterator, class... Args>
concept WrittenForBlock = requires {
  Functor::apply(std::declval<cuda::Block<Iterator> const&>(), std::declval<Args&>()...);
};

// Each scheme has an Iterator, and locate(context, position), which fills in the position and says whether
// the functor is to be called there.
template <class Scheme, class Functor>
struct FixedBlockKernel {
  using Iterator = typename Scheme::Iterator;

  template <class... Args>
  static VX_DEVICE void run(device::BlockContext const& context, Args... args) {
    typename Iterator::Position position;
    if (!Scheme::locate(context, position)) return;
    cuda::Block<Iterator> const block{position, device::ThreadBlock(context)};
    if constexpr (WrittenForBlock<Functor, Iterator, Args...>) {
      Functor::apply(block, args...);
    } else if constexpr (Scheme::isFlat) {
      block.threads([&](unsigned t) {
        Functor::apply(Iterator{position, {t, 0, block.blockWidth, 1}}, args...);
      });
    } else {
      block.threads([&](unsigned tx, unsigned ty) {
        Functor::apply(Iterator{position, {tx, ty, block.blockWidth, block.blockHeight}}, args...);
      });
    }
  }
};

template <class Scheme, class Functor, class... Args>
void const* fixedBlockEntry() {
  return device::entryOf<FixedBlockKernel<Scheme, Functor>, Args...>();
}

// What the schemes with one row of threads and a folded row of blocks have in common.
struct FlatScheme {
  static constexpr bool isFlat = true;

  static VX_DEVICE size_t blockIndex(device::BlockContext const& context) {
    return context.launch->grid.x * context.position.y + context.position.x;
  }
};

}  // namespace detail

namespace fixed1dblockdetail {

struct Scheme : detail::FlatScheme {
  using Iterator = cuda::Fixed1DBlockIterator;

  static VX_DEVICE bool locate(device::BlockContext const& context, Iterator::Position& position) {
    position = {blockIndex(context), context.launch->extent.x};
    return true;
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t numThreads,
                                   size_t blockSize);

}  // namespace fixed1dblockdetail

namespace fixed1dblockand1dgriddetail {

struct Scheme : detail::FlatScheme {
  using Iterator = cuda::Fixed1DBlockAnd1DGridIterator;

  static VX_DEVICE bool locate(device::BlockContext const& context, Iterator::Position& position) {
    position = {blockIndex(context)};
    return true;
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t blockSize,
                                   size_t numBlocks);

}  // namespace fixed1dblockand1dgriddetail

namespace fixednumblocksdetail {

struct Scheme : detail::FlatScheme {
  using Iterator = cuda::FixedNumBlocksIterator;

  static VX_DEVICE bool locate(device::BlockContext const& context, Iterator::Position& position) {
    position = {blockIndex(context), context.launch->extent.x};
    return position.blockIndex < position.numBlocks;
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t numBlocks);

}  // namespace fixednumblocksdetail

namespace fixed2dblockdetail {

struct Scheme {
  using Iterator = cuda::Fixed2DBlockIterator;
  static constexpr bool isFlat = false;

  static VX_DEVICE bool locate(device::BlockContext const& context, Iterator::Position& position) {
    device::Launch const& launch = *context.launch;
    position = {.blockX = context.position.x,
                .blockY = context.position.y,
                .nx = launch.extent.x,
                .ny = launch.extent.y,
                .numBlocksX = launch.grid.x * launch.steps.x,
                .numBlocksY = launch.grid.y * launch.steps.y};
    return true;
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t nx, size_t ny,
                                   size_t blockWidth, size_t blockHeight);

}  // namespace fixed2dblockdetail

namespace fixed2dblockwithpagesdetail {

struct Scheme {
  using Iterator = cuda::Fixed2DBlockWithPagesIterator;
  static constexpr bool isFlat = false;

  static VX_DEVICE bool locate(device::BlockContext const& context, Iterator::Position& position) {
    device::Launch const& launch = *context.launch;
    position = {.blockX = context.position.x,
                .blockY = context.position.y,
                .page = context.position.z,
                .nx = launch.extent.x,
                .ny = launch.extent.y,
                .numPages = launch.extent.z,
                .numBlocksX = launch.grid.x * launch.steps.x,
                .numBlocksY = launch.grid.y * launch.steps.y,
                .blockStrideX = launch.steps.x > 1 ? launch.grid.x : 0,
                .blockStrideY = launch.steps.y > 1 ? launch.grid.y : 0,
                .pageStride = launch.steps.z > 1 ? launch.grid.z : 0};
    return position.page < position.numPages;
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t nx, size_t ny,
                                   size_t numPages, size_t blockWidth, size_t blockHeight);

}  // namespace fixed2dblockwithpagesdetail

// At least numThreads threads, in blocks of blockSize.
namespace fixed1dblock {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t numThreads, size_t blockSize, Args... args) {
  using namespace fixed1dblockdetail;
  return launchKernel({detail::fixedBlockEntry<Scheme, Functor, Args...>(), {&args...}}, stream, numThreads,
                      blockSize);
}
}  // namespace fixed1dblock

// At least numBlocks blocks of blockSize.
namespace fixed1dblockand1dgrid {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t blockSize, size_t numBlocks, Args... args) {
  using namespace fixed1dblockand1dgriddetail;
  return launchKernel({detail::fixedBlockEntry<Scheme, Functor, Args...>(), {&args...}}, stream, blockSize,
                      numBlocks);
}
}  // namespace fixed1dblockand1dgrid

// Exactly numBlocks blocks, as large as the kernel allows.
namespace fixednumblocks {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t numBlocks, Args... args) {
  using namespace fixednumblocksdetail;
  return launchKernel({detail::fixedBlockEntry<Scheme, Functor, Args...>(), {&args...}}, stream, numBlocks);
}
}  // namespace fixednumblocks

// Blocks that tile nx by ny.
namespace fixed2dblock {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t nx, size_t ny, size_t blockWidth,
                                    size_t blockHeight, Args... args) {
  using namespace fixed2dblockdetail;
  return launchKernel({detail::fixedBlockEntry<Scheme, Functor, Args...>(), {&args...}}, stream, nx, ny,
                      blockWidth, blockHeight);
}
}  // namespace fixed2dblock

// Blocks that tile each of numPages pages of nx by ny.
namespace fixed2dblockwithpages {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t nx, size_t ny, size_t numPages,
                                    size_t blockWidth, size_t blockHeight, Args... args) {
  using namespace fixed2dblockwithpagesdetail;
  return launchKernel({detail::fixedBlockEntry<Scheme, Functor, Args...>(), {&args...}}, stream, nx, ny,
                      numPages, blockWidth, blockHeight);
}
}  // namespace fixed2dblockwithpages

}  // namespace gpuruntime
