#include "gpukernels/reductions/sum_product.hpp"

#include "gpukernels/reductions/reduce_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T>
void ProdNative::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length,
                                        size_t stride) const {
  reductionkernels::launchConvertingReduction<reductionoperators::Prod>(stream, out, in, n, length, stride);
}

template <class T>
void ProdAsDouble::Invoker<T>::operator()(cudaStream_t stream, AsDouble<T>* out, T const* in, size_t n,
                                          size_t length, size_t stride) const {
  reductionkernels::launchConvertingReduction<reductionoperators::Prod>(stream, out, in, n, length, stride);
}

VX_INSTANTIATE(ProdNative, VX_ALL_TYPES)
VX_INSTANTIATE(ProdAsDouble, VX_ALL_TYPES)

}  // namespace gpuruntime
