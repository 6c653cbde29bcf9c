// The sorts that bring an accumulation's equal indices together.

#include "platform/device/thrust.hpp"

#include <thrust/sort.h>

#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

// The values are only moved, so one sort serves all types of a width.
template <class T>
void AccumArrayVectorSortHelper::Invoker<T>::operator()(cudaStream_t, int* subs, T* vals, size_t n) const {
  thrust::stable_sort_by_key(device::thrustPolicy(), subs, subs + n, device::asWords(vals));
}

void AccumArrayScalarSortHelper::Invoker::operator()(int* subs, size_t n) const {
  thrust::stable_sort(device::thrustPolicy(), subs, subs + n);
}

VX_INSTANTIATE(AccumArrayVectorSortHelper, VX_ACCUMULATION_TYPES)

}  // namespace gpuruntime
