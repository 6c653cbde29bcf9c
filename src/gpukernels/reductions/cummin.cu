#include "gpukernels/reductions/scans.hpp"

#include "gpukernels/reductions/scan_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T>
void CumMin::Invoker<T>::operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length,
                                    size_t stride) const {
  accumulationkernels::launchScan<reductionoperators::Min<T>>(stream, totals, data, n, length, stride);
}

template <class T>
void CumMinAdjust::Invoker<T>::operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length,
                                          size_t chunks, size_t stride) const {
  accumulationkernels::launchAdjustment<reductionoperators::Min<T>>(stream, totals, data, n, length, chunks,
                                                                    stride);
}

VX_INSTANTIATE(CumMin, VX_MIN_MAX_TYPES)
VX_INSTANTIATE(CumMinAdjust, VX_MIN_MAX_TYPES)

}  // namespace gpuruntime
