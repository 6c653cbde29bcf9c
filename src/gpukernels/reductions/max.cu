#include "gpukernels/reductions/extremes.hpp"

#include "gpukernels/reductions/index_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T>
void Max::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t n, size_t length,
                                 size_t stride) const {
  reductionkernels::launchConvertingReduction<reductionoperators::Max>(stream, out, in, n, length, stride);
}

template <class T>
void MaxWithIndex::Invoker<T>::operator()(cudaStream_t stream, T* out, double* outIndex, T const* in,
                                          size_t n, size_t length, size_t chunks, size_t stride) const {
  reductionkernels::launchIndexReduction<reductionoperators::Max<T>>(stream, out, outIndex, in, n, length,
                                                                     chunks, stride);
}

VX_INSTANTIATE(Max, VX_MIN_MAX_TYPES)
VX_INSTANTIATE(MaxWithIndex, VX_MIN_MAX_TYPES)

}  // namespace gpuruntime
