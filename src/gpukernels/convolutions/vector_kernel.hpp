// The definition of ConvolutionVector, for the source files that instantiate it for one element type each.

#pragma once

#include "gpukernels/convolutions/tile.hpp"
#include "gpukernels/convolutions/vector.hpp"

namespace gpuruntime {
namespace conv {
namespace {

// Separate from the symbol of the matrix passes, but shared by all tap counts that one source file
// instantiates.
VX_CONSTANT_SYMBOL convolutioncommon::FilterMemory filter;

template <class T, class N>
struct ConvolutionVectorKernel {
  static constexpr size_t blockSize = 128;
  // With one line of 128 lanes, a block computes 2048 consecutive outputs for float, 1024 for
  // float2 and 512 for the double types.
  static constexpr size_t outputsPerThread = std::is_same_v<T, float>    ? 16
                                             : std::is_same_v<T, float2> ? 8
                                                                         : 4;

  // The vector is a page of one column.
  static VX_DEVICE void apply(cuda::Block<cuda::Fixed1DBlockIterator> const& block, T* out, T const* in,
                              OffsetsAndSzs const& sizes) {
    // Input position p goes to out[p + filterOffset - outputOrigin]. With filterOffset 128 and
    // outputOrigin 200, a region that starts at 72 begins with out[0]. The across axis has one
    // line at 0, which always lands, so only the position along the vector decides what is
    // written.
    convolutioncommon::Tile<T, N::value, false, 1, blockSize, outputsPerThread>::convolve(
        block, block.blockIndex, 0, out, in, filter.taps<T>(),
        {.along = {sizes.inputSz, sizes.outputSz, sizes.regionStart, sizes.filterOffset, sizes.outputOrigin},
         .across = {1, 1, 0, 0, 0},
         .extraTaps = static_cast<int>(sizes.extraTaps),
         .overwrite = sizes.overwrite});
  }
};

}  // namespace
}  // namespace conv

template <class T, class N>
void ConvolutionVector::Invoker<T, N>::operator()(cudaStream_t stream, T* out, T const* in,
                                                  T const* filterData,
                                                  conv::OffsetsAndSzs const& offsetsAndSzs) const {
  using Kernel = conv::ConvolutionVectorKernel<T, N>;
  // The copy is queued on the kernel's own stream, so the kernel launched below finds the taps in
  // place. They are stored from index 0 on, which is why the kernel takes filterOffset only as a
  // shift.
  if (cudaMemcpyToSymbolAsync(conv::filter, filterData + offsetsAndSzs.filterOffset,
                              (N::value + offsetsAndSzs.extraTaps) * sizeof(T), 0, cudaMemcpyDeviceToDevice,
                              stream) != cudaSuccess) {
    return;
  }
  // Rounded up so that a last, partly used thread still runs: 5000 float outputs need 313 threads,
  // not 312. Results past outputSz are dropped when the tile is stored.
  size_t const nThreads =
      gpucommon::hostDeviceMath::ceiledIntegerDivision(offsetsAndSzs.outputSz, Kernel::outputsPerThread);
  fixed1dblock::launchWithDeviceFunctor<Kernel>(stream, nThreads, Kernel::blockSize, out, in, offsetsAndSzs);
}

}  // namespace gpuruntime
