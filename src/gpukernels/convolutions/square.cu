#include "gpukernels/convolutions/square.hpp"

#include "gpukernels/convolutions/taps.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/host_device_math.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

namespace convolutioncommon {
VX_CONSTANT_SYMBOL FilterMemory filter;
}  // namespace convolutioncommon

namespace {

// A block computes a square of this many rows and columns.
constexpr size_t blockSide = 16;

template <class T, unsigned K>
struct ConvolutionSquareKernel {
  // They lie in one row. The larger the window, the fewer fit into the registers.
  static constexpr unsigned outputsPerThread = gpucommon::isComplex<T> ? (K == 3   ? 4
                                                                          : K == 5 ? 2
                                                                                   : 1)
                                                                       : (K <= 5 ? 4 : 2);
  static constexpr unsigned windowColumns = K + outputsPerThread - 1;
  using Window = T[windowColumns][K];

  // A row or column before the page has wrapped round, and fails the same test as one behind it.
  static VX_DEVICE void read(Window& window, T const* in, size_t rows, size_t columns, size_t top,
                             size_t left) {
    VX_UNROLL
    for (unsigned c = 0; c < windowColumns; ++c) {
      VX_ALWAYS_UNROLL
      for (unsigned r = 0; r < K; ++r) {
        size_t const row = top + r, column = left + c;
        window[c][r] = row < rows && column < columns ? __ldg(in + (row + rows * column)) : T{};
      }
    }
  }

  static VX_DEVICE void apply(cuda::Fixed2DBlockIterator const& it, T* out, T const* in, size_t outRows,
                              size_t outColumns, size_t inRows, size_t inColumns, size_t originRow,
                              size_t originColumn) {
    size_t const row = it.x();
    size_t const firstColumn = it.y() * outputsPerThread;
    if (row >= outRows || firstColumn >= outColumns) return;

    Window window;
    read(window, in, inRows, inColumns, row + originRow - (K - 1), firstColumn + originColumn - (K - 1));

    // In the memory order of the input, which is from the last tap to the first.
    T sums[outputsPerThread] = {};
    VX_UNROLL
    for (unsigned c = 0; c < K; ++c) {
      VX_ALWAYS_UNROLL
      for (unsigned r = 0; r < K; ++r) {
        T const tap = convolutioncommon::filter.taps<T>()[K * K - 1 - (r + K * c)];
        VX_ALWAYS_UNROLL
        for (unsigned p = 0; p < outputsPerThread; ++p) {
          sums[p] = convolutioncommon::addProduct(sums[p], tap, window[c + p][r]);
        }
      }
    }

    VX_ALWAYS_UNROLL
    for (unsigned p = 0; p < outputsPerThread; ++p) {
      if (firstColumn + p < outColumns) out[row + outRows * (firstColumn + p)] = sums[p];
    }
  }
};

}  // namespace

template <class T, class K>
void ConvolutionSquare::Invoker<T, K>::operator()(cudaStream_t stream, T* out, T const* in,
                                                  T const* filterData, size_t const* outSize,
                                                  size_t const* inSize, size_t, size_t const* outputOrigin,
                                                  convolutioncommon::PageOffsetInfo pages) const {
  using Kernel = ConvolutionSquareKernel<T, K::value>;
  if (cudaMemcpyToSymbol(convolutioncommon::filter, filterData, K::value * K::value * sizeof(T), 0,
                         cudaMemcpyDeviceToDevice) != cudaSuccess) {
    return;
  }
  size_t const ny = gpucommon::hostDeviceMath::ceiledIntegerDivision(outSize[1], Kernel::outputsPerThread);
  fixed2dblock::launchWithDeviceFunctor<Kernel>(
      stream, outSize[0], ny, blockSide, blockSide / Kernel::outputsPerThread, out + pages.outputPageOffset,
      in + pages.inputPageOffset, outSize[0], outSize[1], inSize[0], inSize[1], outputOrigin[0],
      outputOrigin[1]);
}

VX_INSTANCES(ConvolutionSquare, VX_FLOAT_TYPES, (mpl_::size_t<3>)(mpl_::size_t<5>)(mpl_::size_t<7>))
VX_INSTANCES(ConvolutionSquare, VX_FLOAT_REAL_TYPES(float2), (mpl_::size_t<9>))
VX_FORCE_INSTANTIATION(ConvolutionSquare, 2)

}  // namespace gpuruntime
