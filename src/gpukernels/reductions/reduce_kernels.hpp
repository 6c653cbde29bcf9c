// The three kernels that reduce along a dimension, and the choice between them. The order in which each
// combines values is part of the result, and does not depend on the device or its grid.

#pragma once

#include <bit>

#include "gpukernels/reductions/operators.hpp"
#include "gpukernels/reductions/segments.hpp"
#include "gpukernels/reductions/transforms.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime::reductionhelpers {

template <class Out, class Transform, class Op, class In>
VX_DEVICE Out getStartingValue(In const* in, size_t index, size_t end) {
  return index < end ? Transform()(device::load(in + index)) : Op::identity();
}

}  // namespace gpuruntime::reductionhelpers

namespace gpuruntime::reductionkernels {

using namespace reductionhelpers;

inline constexpr unsigned reductionBlockSize = 256;

// Folds the upper half of the cells onto the lower half, until the first holds the result.
template <unsigned blockSize, class Op, class Out>
VX_DEVICE void threadBlockReduction(SegmentBlock const& block, Out* cells) {
  for (unsigned k = blockSize / 2; k > 0; k /= 2) {
    block.barrier();
    block.threads(k, [&](size_t t) { cells[t] = Op::apply(cells[t], cells[t + k]); });
  }
}

// Likewise, for each row of the block by itself.
template <class Op, class Out>
VX_DEVICE void blockColumnReduction(TiledBlock const& block, Out* cells) {
  for (unsigned k = block.blockWidth / 2; k > 0; k /= 2) {
    block.barrier();
    block.threads(k, block.blockHeight, [&](size_t t, size_t row) {
      Out* const cell = cells + row * block.blockWidth + t;
      cell[0] = Op::apply(cell[0], cell[k]);
    });
  }
}

// A block for each segment. Thread t folds the elements t, t + blockSize, ...; a tree joins the threads.
template <unsigned blockSize, class In, class Out, class Transform, class Op>
struct SegmentedReduceKernel {
  static VX_DEVICE void apply(SegmentBlock const& block, Out* out, In const* in, size_t n, size_t length) {
    Segment const segment(block.blockIndex, n, length);
    if (segment.isEmpty()) return;

    cuda::PerThread<Out> folded;
    block.threads([&](unsigned t) {
      folded[t] = getStartingValue<Out, Transform, Op>(in, segment.start + t, segment.end);
    });
    for (size_t base = segment.start + blockSize; base < segment.end; base += blockSize) {
      block.threads(segment.end - base, [&](unsigned t) {
        folded[t] = Op::apply(folded[t], Transform()(device::load(in + base + t)));
      });
    }

    Out* const sData = block.shared<Out[blockSize]>();
    block.threads([&](unsigned t) { sData[t] = folded[t]; });
    threadBlockReduction<blockSize, Op>(block, sData);
    block.threads(1, [&](unsigned) { out[block.blockIndex] = sData[0]; });
  }
};

// A row of the block for each segment, and a thread for each element.
template <unsigned blockSize, class In, class Out, class Transform, class Op>
struct SegmentedReduceSmallKernel {
  static VX_DEVICE void apply(TiledBlock const& block, Out* out, In const* in, size_t n, size_t length) {
    size_t const first = (block.blockY * block.numBlocksX + block.blockX) * block.blockHeight;
    if (first * length >= n) return;

    Out* const sData = block.shared<Out[blockSize]>();
    block.threads([&](size_t t, size_t row) {
      Segment const segment(first + row, n, length);
      sData[row * block.blockWidth + t] =
          getStartingValue<Out, Transform, Op>(in, segment.start + t, segment.end);
    });
    blockColumnReduction<Op>(block, sData);
    block.threads(1, block.ny - first,
                  [&](size_t, size_t row) { out[first + row] = sData[row * block.blockWidth]; });
    block.barrier();
  }
};

// A thread for each line, which it folds from left to right.
template <class In, class Out, class Transform, class Op>
struct StridedReduceKernel {
  static VX_DEVICE void apply(TiledBlock const& block, Out* out, In const* in, size_t length) {
    Lines const lines = calculateAndCheckStridedIdx(block, length);
    if (lines.count == 0) return;
    auto const element = [&](size_t j, unsigned t) {
      return Transform()(device::load(in + lines.at(j) + t));
    };

    cuda::PerThread<Out> folded;
    block.threads(lines.count, [&](unsigned t) { folded[t] = element(0, t); });
    for (size_t j = 1; j < length; ++j) {
      block.threads(lines.count, [&](unsigned t) { folded[t] = Op::apply(folded[t], element(j, t)); });
    }
    block.threads(lines.count, [&](unsigned t) { out[lines.result + t] = folded[t]; });
  }
};

template <class Transform, class Op, class In, class Out>
void launchSegmentedReduction(cudaStream_t stream, Out* out, In const* in, size_t n, size_t length) {
  constexpr unsigned blockSize = reductionBlockSize;
  if (length > blockSize / 2) {
    launchOverSegments<SegmentedReduceKernel<blockSize, In, Out, Transform, Op>>(stream, blockSize, n, length,
                                                                                 out, in);
  } else if (length > 0) {
    size_t const width = std::bit_ceil(length);
    size_t const segments = gpucommon::hostDeviceMath::ceiledIntegerDivision(n, length);
    fixed2dblock::launchWithDeviceFunctor<SegmentedReduceSmallKernel<blockSize, In, Out, Transform, Op>>(
        stream, length, segments, width, blockSize / width, out, in, n, length);
  }
}

template <class Transform, class Op, class In, class Out>
void launchReduction(cudaStream_t stream, Out* out, In const* in, size_t n, size_t length, size_t stride) {
  if (stride == 1) return launchSegmentedReduction<Transform, Op>(stream, out, in, n, length);
  launchOverLines<StridedReduceKernel<In, Out, Transform, Op>>(stream, reductionBlockSize, n, length, stride,
                                                               out, in);
}

// Converts each element to Out, if that is another type, and combines them with Op<Out>.
template <template <class> class Op, class In, class Out>
void launchConvertingReduction(cudaStream_t stream, Out* out, In const* in, size_t n, size_t length,
                               size_t stride) {
  using namespace reductiontransforms;
  using Transform = std::conditional_t<std::is_same_v<In, Out>, NoOp<In>, Cast<In, Out>>;
  launchReduction<Transform, Op<Out>>(stream, out, in, n, length, stride);
}

}  // namespace gpuruntime::reductionkernels
