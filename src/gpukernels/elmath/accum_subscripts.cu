// The conversion of an accumulation's subscripts, with its own error flag.

#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/error_flag.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {

constexpr size_t maxNonUnityDims = 32;
VX_CONSTANT_SYMBOL size_t accumarrayOutputDims[maxNonUnityDims];
VX_CONSTANT_SYMBOL size_t accumarrayNonUnityDims[maxNonUnityDims];

namespace {

// The subscript if it is a positive integer, otherwise 0. One beyond 64 bits saturates.
template <class T>
VX_DEVICE size_t positiveIntegerOrZero(T subscript) {
  if constexpr (std::is_floating_point_v<T>) {
    bool const isInteger = std::isfinite(subscript) && subscript == std::trunc(subscript);
    return isInteger ? device::truncateTo<size_t>(subscript) : 0;
  } else {
    return subscript > 0 ? static_cast<size_t>(subscript) : 0;
  }
}

template <class T>
struct Sub2IndCastIntKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, int* linearIndices, T const* subscripts,
                              size_t numColumns, size_t numNonUnity) {
    if (!it.isInside()) return;
    unsigned index = 1, stride = 1;
    size_t nextListed = 0;
    for (size_t column = 0; column < numColumns; ++column) {
      bool const isListed = nextListed < numNonUnity && accumarrayNonUnityDims[nextListed] == column;
      unsigned const extent = isListed ? static_cast<unsigned>(accumarrayOutputDims[nextListed++]) : 1;
      size_t const subscript = positiveIntegerOrZero(subscripts[it.index + column * it.numElements]);
      if (subscript == 0) return recordError(gpucommon::PtxError::SubscriptNotPositiveInteger);
      if (subscript > extent) return recordError(gpucommon::PtxError::SubscriptExceedsOutput);
      index += static_cast<unsigned>(subscript - 1) * stride;
      stride *= extent;
    }
    linearIndices[it.index] = static_cast<int>(index);
  }
};

// The runtime refuses more entries than a table holds.
cudaError_t copyDimensions(cudaStream_t stream, size_t const* outputDims, size_t const* nonUnityDims,
                           size_t numNonUnity) {
  size_t const bytes = numNonUnity * sizeof(size_t);
  cudaError_t const status =
      cudaMemcpyToSymbolAsync(accumarrayOutputDims, outputDims, bytes, 0, cudaMemcpyHostToDevice, stream);
  if (status != cudaSuccess) return status;
  return cudaMemcpyToSymbolAsync(accumarrayNonUnityDims, nonUnityDims, bytes, 0, cudaMemcpyHostToDevice,
                                 stream);
}

template <class T>
void convert(cudaStream_t stream, int* linearIndices, T const* subscripts, size_t const* outputDims,
             size_t const* nonUnityDims, size_t n, size_t numColumns, size_t numNonUnity) {
  auto const prepare = [&] { return copyDimensions(stream, outputDims, nonUnityDims, numNonUnity); };
  runChecked(stream, prepare, [&] {
    return elementwise::launchWithDeviceFunctor<Sub2IndCastIntKernel<T>>(stream, n, linearIndices, subscripts,
                                                                         numColumns, numNonUnity);
  });
}

}  // namespace

template <class T>
void Sub2IndCastInt::Invoker<T>::operator()(cudaStream_t stream, int* linearIndices, T const* subscripts,
                                            size_t const* outputDims, size_t const* nonUnityDims, size_t n,
                                            size_t numColumns, size_t numNonUnity) const {
  convert(stream, linearIndices, subscripts, outputDims, nonUnityDims, n, numColumns, numNonUnity);
}

int Sub2IndCastInt::getErrorFlag(cudaStream_t stream) const { return readErrorFlag(stream); }

VX_INSTANTIATE(Sub2IndCastInt, VX_REAL_TYPES)

}  // namespace gpuruntime
