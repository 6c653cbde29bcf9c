#include "gpukernels/sorting/issorted.hpp"

#include "platform/device/thrust.hpp"

#include <thrust/functional.h>
#include <thrust/iterator/counting_iterator.h>
#include <thrust/transform_reduce.h>

#include "gpukernels/util/complex_order.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

template <class T>
struct issortedCompare {
  VX_HOST_DEVICE bool operator()(T a, T b) const {
    if constexpr (gpucommon::isComplex<T>) {
      return !gpucommon::scalarmath::cminnancompare(b, a);
    } else {
      return a <= b || gpucommon::CUDATraitsDetail::isNaNImpl(b);
    }
  }
};

template <class T, class InOrder>
struct PairIsInOrder {
  T const* values;

  VX_HOST_DEVICE bool operator()(size_t i) const {
    return InOrder()(device::load(values + i), device::load(values + i + 1));
  }
};

template <class InOrder, class T>
bool allPairsAreInOrder(T const* values, size_t n) {
  thrust::counting_iterator<size_t> const first(0);
  return n < 2 ||
         thrust::transform_reduce(device::thrustPolicy(), first, first + (n - 1),
                                  PairIsInOrder<T, InOrder>{values}, true, thrust::logical_and<bool>());
}

}  // namespace

template <class T>
bool IsSortedVector::Invoker<T>::operator()(T const* values, size_t n) const {
  return allPairsAreInOrder<issortedCompare<T>>(values, n);
}

template <class T>
bool IsStronglySortedVector::Invoker<T>::operator()(T const* values, size_t n) const {
  return allPairsAreInOrder<thrust::less<T>>(values, n);
}

VX_INSTANTIATE(IsSortedVector, VX_MIN_MAX_TYPES)
VX_INSTANTIATE(IsStronglySortedVector, VX_FLOAT_REAL_TYPES)

}  // namespace gpuruntime
