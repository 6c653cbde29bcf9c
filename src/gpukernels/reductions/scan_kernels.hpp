// The kernels of the cumulative scans. As in the reductions, the order of the operands is part of the result.

#pragma once

#include "gpukernels/reductions/operators.hpp"
#include "gpukernels/reductions/segments.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime::accumulationkernels {

using namespace reductionhelpers;

inline constexpr unsigned scanBlockSize = 128;

// Two elements for each thread, in shared memory. A spare cell after every 16 avoids bank conflicts.
template <unsigned blockSize, class T>
struct Tile {
  static constexpr unsigned size = 2 * blockSize;

  VX_DEVICE T& operator[](size_t j) { return sharedData[j + j / 16]; }

  T sharedData[size + size / 16];
};

// A block for each segment, which it scans tile by tile with a tree. Thread 0 carries the total along.
template <unsigned blockSize, class T, class Op>
struct SegmentedAccumulateKernel {
  using Cells = Tile<blockSize, T>;

  static VX_DEVICE void apply(SegmentBlock const& block, T* totals, T* data, size_t n, size_t length) {
    Segment const segment(block.blockIndex, n, length);
    if (segment.isEmpty()) return;

    Cells& tile = block.shared<Cells>();
    cuda::PerThread<T> carry;
    block.threads(1, [&](unsigned t) { carry[t] = Op::identity(); });
    for (size_t base = segment.start; base < segment.end; base += Cells::size) {
      bool const isFirst = base == segment.start;
      size_t const count = segment.end - base < Cells::size ? segment.end - base : Cells::size;

      copyIntoSharedMemory(block, tile, data + base, count);
      if (!isFirst) updateInitialValue(block, tile, carry);
      upSweepBlock(block, tile);
      resetFinalValue(block, tile, carry);
      block.threads(1, [&](unsigned t) { data[base + count - 1] = carry[t]; });
      downSweepBlock(block, tile);
      // The segment's first element is its own result.
      copyOutOfSharedMemory(block, tile, data + base, isFirst ? 2 : 1, count);
    }
    block.threads(1, [&](unsigned t) { totals[block.blockIndex] = carry[t]; });
  }

  static VX_DEVICE void copyIntoSharedMemory(SegmentBlock const& block, Cells& tile, T const* from,
                                             size_t count) {
    for (size_t half = 0; half < Cells::size; half += blockSize) {
      block.threads([&](unsigned t) {
        tile[half + t] = half + t < count ? device::load(from + half + t) : Op::identity();
      });
    }
  }

  // Folds in the total of the earlier tiles. Thread 0 loaded this cell itself, so no barrier comes first.
  static VX_DEVICE void updateInitialValue(SegmentBlock const& block, Cells& tile,
                                           cuda::PerThread<T>& carry) {
    block.threads(1, [&](unsigned t) { tile[0] = Op::apply(carry[t], tile[0]); });
  }

  // Leaves the total of each subtree in its last cell. Thread 0 writes the root.
  static VX_DEVICE void upSweepBlock(SegmentBlock const& block, Cells& tile) {
    for (size_t offset = 1, active = blockSize; active > 0; offset *= 2, active /= 2) {
      block.barrier();
      block.threads(active, [&](size_t t) {
        T& right = tile[offset * (2 * t + 2) - 1];
        right = Op::apply(tile[offset * (2 * t + 1) - 1], right);
      });
    }
  }

  // Takes the total from the root, which is thread 0's at the end of one sweep and at the start of the other.
  static VX_DEVICE void resetFinalValue(SegmentBlock const& block, Cells& tile, cuda::PerThread<T>& carry) {
    block.threads(1, [&](unsigned t) {
      carry[t] = tile[Cells::size - 1];
      tile[Cells::size - 1] = Op::identity();
    });
  }

  // Leaves in each cell the combination of all before it.
  static VX_DEVICE void downSweepBlock(SegmentBlock const& block, Cells& tile) {
    for (size_t offset = blockSize, active = 1; offset > 0; offset /= 2, active *= 2) {
      block.threads(active, [&](size_t t) {
        T& left = tile[offset * (2 * t + 1) - 1];
        T& right = tile[offset * (2 * t + 2) - 1];
        T const subtree = left;
        left = right;
        right = Op::apply(subtree, right);
      });
      block.barrier();
    }
  }

  // Cell j is the result of element j - 1. Each thread reads the cells that it loads for the next tile.
  static VX_DEVICE void copyOutOfSharedMemory(SegmentBlock const& block, Cells& tile, T* to, size_t firstCell,
                                              size_t count) {
    for (size_t half = 0; half < count; half += blockSize) {
      block.threads(count - half, [&](unsigned t) {
        if (half + t >= firstCell) to[half + t - 1] = tile[half + t];
      });
    }
  }
};

// A thread for each line, which it scans from left to right.
template <class T, class Op>
struct StridedAccumulateKernel {
  static VX_DEVICE void apply(TiledBlock const& block, T* totals, T* data, size_t length) {
    Lines const lines = calculateAndCheckStridedIdx(block, length);
    if (lines.count == 0) return;

    cuda::PerThread<T> running;
    block.threads(lines.count, [&](unsigned t) { running[t] = device::load(data + lines.start + t); });
    for (size_t j = 1; j < length; ++j) {
      T* const row = data + lines.at(j);
      block.threads(lines.count,
                    [&](unsigned t) { row[t] = running[t] = Op::apply(running[t], device::load(row + t)); });
    }
    block.threads(lines.count, [&](unsigned t) { totals[lines.result + t] = running[t]; });
  }
};

template <unsigned blockSize, class T, class Op>
struct SegmentedAdjustKernel {
  static VX_DEVICE void apply(SegmentBlock const& block, T const* totals, T* data, size_t chunks, size_t n,
                              size_t length) {
    Segment const segment(block.blockIndex, n, length);
    if (segment.isEmpty() || block.blockIndex % chunks == 0) return;

    T& adjustment = block.shared<T>();
    block.threads(1, [&](unsigned) { adjustment = device::load(totals + block.blockIndex - 1); });
    block.barrier();
    T const before = adjustment;
    for (size_t base = segment.start; base < segment.end; base += blockSize) {
      block.threads(segment.end - base,
                    [&](unsigned t) { data[base + t] = Op::apply(device::load(data + base + t), before); });
    }
  }
};

template <class T, class Op>
struct StridedAdjustKernel {
  static VX_DEVICE void apply(TiledBlock const& block, T const* totals, T* data, size_t chunks,
                              size_t length) {
    Lines const lines = calculateAndCheckStridedIdx(block, length);
    if (lines.count == 0 || lines.page % chunks == 0) return;

    cuda::PerThread<T> before;
    block.threads(lines.count,
                  [&](unsigned t) { before[t] = device::load(totals + (lines.result - lines.stride) + t); });
    for (size_t j = 0; j < length; ++j) {
      T* const row = data + lines.at(j);
      block.threads(lines.count, [&](unsigned t) { row[t] = Op::apply(before[t], device::load(row + t)); });
    }
  }
};

template <class Op, class T>
void launchScan(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t stride) {
  constexpr unsigned blockSize = scanBlockSize;
  if (stride == 1) {
    launchOverSegments<SegmentedAccumulateKernel<blockSize, T, Op>>(stream, blockSize, n, length, totals,
                                                                    data);
  } else {
    launchOverLines<StridedAccumulateKernel<T, Op>>(stream, blockSize, n, length, stride, totals, data);
  }
}

template <class Op, class T>
void launchAdjustment(cudaStream_t stream, T const* totals, T* data, size_t n, size_t length, size_t chunks,
                      size_t stride) {
  constexpr unsigned blockSize = scanBlockSize;
  if (chunks == 0) return;
  if (stride == 1) {
    launchOverSegments<SegmentedAdjustKernel<blockSize, T, Op>>(stream, blockSize, n, length, totals, data,
                                                                chunks);
  } else {
    launchOverLines<StridedAdjustKernel<T, Op>>(stream, blockSize, n, length, stride, totals, data, chunks);
  }
}

}  // namespace gpuruntime::accumulationkernels
