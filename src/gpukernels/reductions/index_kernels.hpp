// The kernels that find an extreme along a dimension together with its first position. Op is Max or Min.

#pragma once

#include "gpukernels/reductions/reduce_kernels.hpp"

namespace gpuruntime::reductionkernels {

template <class T>
struct ValueIndexPair {
  T value;
  size_t index;
};

// The best element that each thread has met, walking in ascending order.
template <class T, class Op>
struct BestSoFar {
  VX_DEVICE void start(unsigned t, T value, size_t index) {
    values[t] = value;
    indices[t] = index;
  }

  VX_DEVICE void meet(unsigned t, T value, size_t index) {
    bool const better = Op::isBetter(value, values[t]);
    start(t, better ? value : values[t], better ? index : indices[t]);
  }

  cuda::PerThread<T> values;
  cuda::PerThread<size_t> indices;
};

// The one-based position, in a line that was cut into `chunks`, of element j of a chunk.
VX_DEVICE double positionInLine(size_t chunk, size_t chunks, size_t length, size_t j) {
  return static_cast<double>(chunk % chunks * length + j + 1);
}

// Combines pairs in any order: a tie goes to the smaller index.
template <class T, class Op>
struct BetterPair {
  static VX_DEVICE ValueIndexPair<T> apply(ValueIndexPair<T> a, ValueIndexPair<T> b) {
    ValueIndexPair<T> const earlier = a.index < b.index ? a : b, later = a.index < b.index ? b : a;
    return Op::isBetter(later.value, earlier.value) ? later : earlier;
  }
};

// The best of the threads' pairs. It lies in shared memory, and only thread 0 may read it.
template <unsigned blockSize, class T, class Op>
VX_DEVICE ValueIndexPair<T> const& threadBlockIndexReduction(SegmentBlock const& block,
                                                             BestSoFar<T, Op>& best) {
  ValueIndexPair<T>* const sData = block.shared<ValueIndexPair<T>[blockSize]>();
  block.threads([&](unsigned t) { sData[t] = {best.values[t], best.indices[t]}; });
  threadBlockReduction<blockSize, BetterPair<T, Op>>(block, sData);
  return sData[0];
}

template <unsigned blockSize, class T, class Op>
struct SegmentedIndexReduceKernel {
  static VX_DEVICE void apply(SegmentBlock const& block, T* out, double* outIndex, T const* in, size_t chunks,
                              size_t n, size_t length) {
    Segment const segment(block.blockIndex, n, length);
    if (segment.isEmpty()) return;

    // A thread without an element starts beyond the end, and so loses every tie.
    BestSoFar<T, Op> best;
    block.threads([&](unsigned t) {
      size_t const i = segment.start + t;
      best.start(t, getStartingValue<T, reductiontransforms::NoOp<T>, Op>(in, i, segment.end), i);
    });
    for (size_t base = segment.start + blockSize; base < segment.end; base += blockSize) {
      block.threads(segment.end - base,
                    [&](unsigned t) { best.meet(t, device::load(in + base + t), base + t); });
    }

    ValueIndexPair<T> const& winner = threadBlockIndexReduction<blockSize>(block, best);
    block.threads(1, [&](unsigned) {
      out[block.blockIndex] = winner.value;
      outIndex[block.blockIndex] =
          positionInLine(block.blockIndex, chunks, length, winner.index - segment.start);
    });
  }
};

template <class T, class Op>
struct StridedIndexReduceKernel {
  static VX_DEVICE void apply(TiledBlock const& block, T* out, double* outIndex, T const* in, size_t chunks,
                              size_t length) {
    Lines const lines = calculateAndCheckStridedIdx(block, length);
    if (lines.count == 0) return;

    BestSoFar<T, Op> best;
    block.threads(lines.count, [&](unsigned t) { best.start(t, device::load(in + lines.start + t), 0); });
    for (size_t j = 1; j < length; ++j) {
      block.threads(lines.count, [&](unsigned t) { best.meet(t, device::load(in + lines.at(j) + t), j); });
    }
    block.threads(lines.count, [&](unsigned t) {
      out[lines.result + t] = best.values[t];
      outIndex[lines.result + t] = positionInLine(lines.page, chunks, length, best.indices[t]);
    });
  }
};

template <class Op, class T>
void launchIndexReduction(cudaStream_t stream, T* out, double* outIndex, T const* in, size_t n, size_t length,
                          size_t chunks, size_t stride) {
  constexpr unsigned blockSize = reductionBlockSize;
  if (chunks == 0) return;
  if (stride == 1) {
    launchOverSegments<SegmentedIndexReduceKernel<blockSize, T, Op>>(stream, blockSize, n, length, out,
                                                                     outIndex, in, chunks);
  } else {
    launchOverLines<StridedIndexReduceKernel<T, Op>>(stream, blockSize, n, length, stride, out, outIndex, in,
                                                     chunks);
  }
}

}  // namespace gpuruntime::reductionkernels
