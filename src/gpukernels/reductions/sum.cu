#include "gpukernels/reductions/sum_product.hpp"

#include "gpukernels/reductions/reduce_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T>
void SumNative::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length,
                                       size_t stride) const {
  reductionkernels::launchConvertingReduction<reductionoperators::Sum>(stream, out, in, n, length, stride);
}

template <class T>
void SumAsDouble::Invoker<T>::operator()(cudaStream_t stream, AsDouble<T>* out, T const* in, size_t n,
                                         size_t length, size_t stride) const {
  reductionkernels::launchConvertingReduction<reductionoperators::Sum>(stream, out, in, n, length, stride);
}

VX_INSTANTIATE(SumNative, VX_ALL_TYPES)
VX_INSTANTIATE(SumAsDouble, VX_ALL_TYPES)

}  // namespace gpuruntime
