#include "gpukernels/indexing/index_validation.hpp"

#include "platform/device/thrust.hpp"

#include <thrust/pair.h>
#include <thrust/transform_reduce.h>

#include <cmath>

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

template <class T>
VX_HOST_DEVICE bool isValidIndex(T x) {
  return x >= 1 && !std::isinf(x) && std::trunc(x) == x;
}

template <class T>
struct validAndValue {
  VX_HOST_DEVICE thrust::pair<bool, T> operator()(T x) const { return {isValidIndex(x), x}; }
};

template <class T>
struct stillValidAndMax {
  using Pair = thrust::pair<bool, T>;

  VX_HOST_DEVICE Pair operator()(Pair const& a, Pair const& b) const {
    return {a.first && b.first, a.second < b.second ? b.second : a.second};
  }
};

struct IndexValidationKernel {
  template <class T>
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, bool* out, T const* values) {
    if (it.isInside()) out[it.index] = isValidIndex(values[it.index]);
  }
};

}  // namespace

template <class T>
std::pair<bool, double> CheckValidFindMax::Invoker<T>::operator()(T const* values, size_t n) const {
  if (n == 0) return {true, 0};
  auto const all = thrust::transform_reduce(device::thrustPolicy(), values, values + n, validAndValue<T>(),
                                            thrust::pair<bool, T>(true, 0), stillValidAndMax<T>());
  return {all.first, all.first ? all.second : 0};
}

template <class T>
void IndexValidation::Invoker<T>::operator()(cudaStream_t stream, size_t n, bool* out,
                                             T const* values) const {
  elementwise::launchWithDeviceFunctor<IndexValidationKernel>(stream, n, out, values);
}

VX_INSTANTIATE(CheckValidFindMax, (double))
VX_INSTANTIATE(IndexValidation, (double))

}  // namespace gpuruntime
