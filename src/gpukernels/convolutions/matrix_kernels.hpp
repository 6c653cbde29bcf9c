// The definition of ConvolutionMatrix, for the source files that instantiate it for one element type each.

#pragma once

#include "gpukernels/convolutions/matrix.hpp"
#include "gpukernels/convolutions/tile.hpp"

namespace gpuruntime {

namespace convolutioncommon {
namespace {

// All instances in one including source file share this symbol, so each call replaces the taps of
// the call before.
VX_CONSTANT_SYMBOL FilterMemory filter;

template <class T, int N, bool linesAreRows, size_t lines, size_t lanes>
struct PassKernel {
  // A tile is lanes * outputsPerThread long: for float, 8 * 12 = 96 columns in the row pass and 32
  // * 12 = 384 rows in the column pass. A larger count also enlarges the staged tile: with float
  // and N = 128 the row pass holds 16 * (144 + 96) elements in shared memory, or 15360 bytes.
  static constexpr size_t outputsPerThread = std::is_same_v<T, float>     ? 12
                                             : std::is_same_v<T, double2> ? 2
                                                                          : 4;
  using BlockTile = Tile<T, N, linesAreRows, lines, lanes, outputsPerThread>;

  static VX_DEVICE void apply(cuda::Block<cuda::Fixed2DBlockIterator> const& block, T* out, T const* in,
                              Pass const& pass) {
    // In the row pass the lanes run along the block's height, so blockY numbers the tiles along
    // the lines and blockX those across them. The column pass has it the other way round.
    BlockTile::convolve(block, linesAreRows ? block.blockY : block.blockX,
                        linesAreRows ? block.blockX : block.blockY, out, in, filter.taps<T>(), pass);
    block.barrier();  // The next step of the grid overwrites the tile.
  }
};

// convDim is 0 to convolve down the columns and 1 to convolve along the rows. The starts are those
// of the whole region; each block advances its own copy by its tile numbers.
inline Pass describePass(size_t convDim, size_t const* inSize, size_t const* outSize,
                         convn::OffsetsAndSzs const& sizes) {
  auto const axis = [&](size_t dim, size_t shift) {
    // The values follow the member order of Axis. With start 5, shift 2 and origin 4, the first
    // result goes to index 5 + 2 - 4 = 3.
    return Axis{inSize[dim], outSize[dim], sizes.regionBounds[dim], shift, sizes.outputOrigin[dim]};
  };
  return {.along = axis(convDim, sizes.convDimOffset),
          .across = axis(1 - convDim, sizes.otherDimOffset),
          .extraTaps = static_cast<int>(sizes.extraTaps),
          .overwrite = sizes.overwrite};
}

}  // namespace
}  // namespace convolutioncommon

namespace conv2 {
namespace {

using convolutioncommon::describePass;
using gpucommon::hostDeviceMath::ceiledIntegerDivision;

// 16 rows by 8 lanes, which makes 128 threads.
template <class T, int N>
using ConvolutionRowKernel = convolutioncommon::PassKernel<T, N, true, 16, 8>;

// 4 columns by 32 lanes, again 128 threads, but a longer tile, so the halo is a smaller share of
// what is staged.
template <class T, int N>
using ConvolutionColumnKernel = convolutioncommon::PassKernel<T, N, false, 4, 32>;

template <class T, int N>
void Convolution2DRow_Invoker(cudaStream_t stream, T* out, T const* in, size_t const* inSize,
                              size_t const* outSize, convn::OffsetsAndSzs const& sizes) {
  using Kernel = ConvolutionRowKernel<T, N>;
  // The extents count threads, not elements: one per row, and one for each outputsPerThread
  // columns. For float, 100 columns need ceil(100 / 12) = 9; rounding down would lose the last 4
  // columns.
  fixed2dblock::launchWithDeviceFunctor<Kernel>(
      stream, sizes.regionRows, ceiledIntegerDivision(sizes.regionColumns, Kernel::outputsPerThread),
      Kernel::BlockTile::blockWidth, Kernel::BlockTile::blockHeight, out, in,
      describePass(1, inSize, outSize, sizes));
}

template <class T, int N>
void Convolution2DCol_Invoker(cudaStream_t stream, T* out, T const* in, size_t const* inSize,
                              size_t const* outSize, convn::OffsetsAndSzs const& sizes) {
  using Kernel = ConvolutionColumnKernel<T, N>;
  fixed2dblock::launchWithDeviceFunctor<Kernel>(
      stream, ceiledIntegerDivision(sizes.regionRows, Kernel::outputsPerThread), sizes.regionColumns,
      Kernel::BlockTile::blockWidth, Kernel::BlockTile::blockHeight, out, in,
      describePass(0, inSize, outSize, sizes));
}

}  // namespace
}  // namespace conv2

// A page of a larger array is a matrix that starts further on, and needs no kernels of its own.
namespace convn {
namespace {

template <class T, int N>
void ConvolutionNDRow_Invoker(cudaStream_t stream, T* out, T const* in, size_t const* inSize,
                              size_t const* outSize, OffsetsAndSzs const& sizes) {
  // The sizes still describe a single page, so a position outside it reads as zero and not as an
  // element of the neighbouring page.
  conv2::Convolution2DRow_Invoker<T, N>(stream, out + sizes.outputPageOffset, in + sizes.inputPageOffset,
                                        inSize, outSize, sizes);
}

template <class T, int N>
void ConvolutionNDCol_Invoker(cudaStream_t stream, T* out, T const* in, size_t const* inSize,
                              size_t const* outSize, OffsetsAndSzs const& sizes) {
  conv2::Convolution2DCol_Invoker<T, N>(stream, out + sizes.outputPageOffset, in + sizes.inputPageOffset,
                                        inSize, outSize, sizes);
}

}  // namespace
}  // namespace convn

template <class T, class N>
void ConvolutionMatrix::Invoker<T, N>::operator()(cudaStream_t stream, T* out, T const* in,
                                                  T const* filterData, size_t const* inSize,
                                                  size_t const* outSize,
                                                  convn::OffsetsAndSzs const& offsetsAndSzs,
                                                  size_t const& nDims,
                                                  convolutioncommon::KernelType const& kernelType) const {
  constexpr int n = N::value;
  T const* const taps = filterData + (offsetsAndSzs.filterOffsetA + offsetsAndSzs.filterOffsetB);
  // The blocking stream gives the order: the kernel waits for this copy, and the copy of a later
  // call waits for the kernel. On a non-blocking stream a kernel could read the taps of another
  // call.
  if (cudaMemcpyToSymbolAsync(convolutioncommon::filter, taps, (n + offsetsAndSzs.extraTaps) * sizeof(T), 0,
                              cudaMemcpyDeviceToDevice, nullptr) != cudaSuccess) {
    return;
  }
  // Below three dimensions the page offsets are never read, so the caller need not set them.
  auto const launchColumns =
      nDims < 3 ? conv2::Convolution2DCol_Invoker<T, n> : convn::ConvolutionNDCol_Invoker<T, n>;
  auto const launchRows =
      nDims < 3 ? conv2::Convolution2DRow_Invoker<T, n> : convn::ConvolutionNDRow_Invoker<T, n>;
  auto const launch = kernelType == convolutioncommon::KernelType::Column ? launchColumns : launchRows;
  launch(stream, out, in, inSize, outSize, offsetsAndSzs);
}

}  // namespace gpuruntime
