// What a launch scheme tells a kernel functor about where it runs: the first parameter of its `apply`.
//
// Whole blocks are launched, and folded or stepped grids have spare ones. So `apply` is also called outside
// the extent, and must do nothing there.

#pragma once

#include <cstddef>

#include "platform/device/thread_block.hpp"

namespace gpuruntime::cuda {

using device::PerThread;
using std::size_t;

struct ElementwiseIterator {
  size_t index, numElements;

  VX_DEVICE bool isInside() const { return device::skipsOutsideThreads || index < numElements; }
};

struct Elementwise2DIterator {
  size_t x, y, nx, ny;

  VX_DEVICE bool isInside() const { return device::skipsOutsideThreads || (x < nx && y < ny); }
  VX_DEVICE size_t linearIndex() const { return x + nx * y; }
};

struct Elementwise3DIterator {
  size_t x, y, z, nx, ny, nz;

  VX_DEVICE bool isInside() const { return device::skipsOutsideThreads || (x < nx && y < ny && z < nz); }
  VX_DEVICE size_t linearIndex() const { return x + nx * (y + ny * z); }
};

// An iterator of a fixed-block scheme is a Position, which is the same for the whole block, and a
// ThreadPlace.

struct ThreadPlace {
  unsigned threadX, threadY, blockWidth, blockHeight;
};

struct Fixed1DBlockPosition {
  size_t blockIndex, numThreads;
};

struct Fixed1DBlockIterator : Fixed1DBlockPosition, ThreadPlace {
  using Position = Fixed1DBlockPosition;

  size_t threadIndex = blockIndex * blockWidth + threadX;  // in the whole grid

  VX_DEVICE bool isInside() const { return threadIndex < numThreads; }
};

struct Fixed1DBlockAnd1DGridPosition {
  size_t blockIndex;  // the functor tells from its own arguments whether the block is a spare one
};

struct Fixed1DBlockAnd1DGridIterator : Fixed1DBlockAnd1DGridPosition, ThreadPlace {
  using Position = Fixed1DBlockAnd1DGridPosition;

  size_t threadIndex = threadY * blockWidth + threadX;  // in the block
};

// Spare blocks never reach the functor.
struct FixedNumBlocksPosition {
  size_t blockIndex, numBlocks;
};

struct FixedNumBlocksIterator : FixedNumBlocksPosition, ThreadPlace {
  using Position = FixedNumBlocksPosition;
};

struct Fixed2DBlockPosition {
  size_t blockX, blockY, nx, ny;
  size_t numBlocksX, numBlocksY;  // over all steps, spare blocks included
};

// Spare pages never reach the functor.
struct Fixed2DBlockWithPagesPosition {
  size_t blockX, blockY, page, nx, ny, numPages, numBlocksX, numBlocksY;
  size_t blockStrideX, blockStrideY, pageStride;  // from one step to the next; 0 where there are no steps

  VX_DEVICE size_t indexOfPageStart() const { return page * nx * ny; }
};

template <class BlockPosition>
struct Tiled2DIterator : BlockPosition, ThreadPlace {
  using Position = BlockPosition;

  VX_DEVICE size_t x() const { return this->blockX * blockWidth + threadX; }
  VX_DEVICE size_t y() const { return this->blockY * blockHeight + threadY; }
  VX_DEVICE bool isInside() const { return x() < this->nx && y() < this->ny; }
};

using Fixed2DBlockIterator = Tiled2DIterator<Fixed2DBlockPosition>;
using Fixed2DBlockWithPagesIterator = Tiled2DIterator<Fixed2DBlockWithPagesPosition>;

// A functor whose `apply` takes this in place of the iterator is written for the block: it has the iterator's
// block-wide fields, and threads(), barrier() and shared() of device::ThreadBlock. No barrier comes between
// the steps of a stepped grid, so a functor that uses shared memory on one ends with its own.
template <class Iterator>
struct Block : Iterator::Position, device::ThreadBlock {};

}  // namespace gpuruntime::cuda
