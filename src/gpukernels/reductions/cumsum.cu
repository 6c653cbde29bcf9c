#include "gpukernels/reductions/scans.hpp"

#include "gpukernels/reductions/scan_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T>
void CumSum::Invoker<T>::operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length,
                                    size_t stride) const {
  accumulationkernels::launchScan<reductionoperators::Sum<T>>(stream, totals, data, n, length, stride);
}

template <class T>
void CumSumAdjust::Invoker<T>::operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length,
                                          size_t chunks, size_t stride) const {
  accumulationkernels::launchAdjustment<reductionoperators::Sum<T>>(stream, totals, data, n, length, chunks,
                                                                    stride);
}

VX_INSTANTIATE(CumSum, VX_ALL_TYPES)
VX_INSTANTIATE(CumSumAdjust, VX_ALL_TYPES)

}  // namespace gpuruntime
