// How the kernels of reductions and scans find their elements.
//
// An array of n elements is worked on along a dimension of `length`, whose elements lie `stride` apart. With
// a stride of 1 it is a row of segments, of which the last may be short. Otherwise it is a stack of pages of
// `stride` interleaved lines, and an incomplete last page is ignored.

#pragma once

#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/host_device_math.hpp"

namespace gpuruntime::reductionhelpers {

using SegmentBlock = cuda::Block<cuda::Fixed1DBlockAnd1DGridIterator>;
using TiledBlock = cuda::Block<cuda::Fixed2DBlockIterator>;

// The elements from `start` up to, but without, `end`.
struct Segment {
  VX_DEVICE Segment(size_t number, size_t n, size_t length)
      : start(number * length),
        end(start >= n           ? start
            : n - start < length ? n
                                 : start + length) {}

  VX_DEVICE bool isEmpty() const { return start == end; }

  size_t start, end;
};

// The neighbouring lines of one page that a block walks, one for each thread.
struct Lines {
  // Where the first line has its element j.
  VX_DEVICE size_t at(size_t j) const { return start + j * stride; }

  size_t page, stride;
  size_t count;   // to the end of the page; 0 for a spare block
  size_t start;   // of the first line
  size_t result;  // the place of the first line among all lines
};

VX_DEVICE Lines calculateAndCheckStridedIdx(TiledBlock const& block, size_t length) {
  size_t const page = block.blockY, stride = block.nx, column = block.blockX * block.blockWidth;
  return {.page = page,
          .stride = stride,
          .count = page < block.ny && column < stride ? stride - column : 0,
          .start = column + page * stride * length,
          .result = column + page * stride};
}

// One block for each segment.
template <class Kernel, class... Args>
void launchOverSegments(cudaStream_t stream, size_t blockSize, size_t n, size_t length, Args... args) {
  if (length == 0) return;
  size_t const segments = gpucommon::hostDeviceMath::ceiledIntegerDivision(n, length);
  fixed1dblockand1dgrid::launchWithDeviceFunctor<Kernel>(stream, blockSize, segments, args..., n, length);
}

// One thread for each line.
template <class Kernel, class... Args>
void launchOverLines(cudaStream_t stream, size_t blockSize, size_t n, size_t length, size_t stride,
                     Args... args) {
  if (length == 0 || stride == 0) return;
  fixed2dblock::launchWithDeviceFunctor<Kernel>(stream, stride, n / length / stride, blockSize, 1, args...,
                                                length);
}

}  // namespace gpuruntime::reductionhelpers
