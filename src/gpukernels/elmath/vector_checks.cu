#include "gpukernels/elmath/vector_checks.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/reductions/transforms.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

VX_DEVICE_SYMBOL int dHasProperty;

namespace {

template <template <class> class Predicate>
struct ElementChecker {
  template <class T>
  VX_DEVICE bool operator()(T const* data, size_t, size_t i) const {
    return Predicate<T>()(data[i]);
  }
};

using CheckerInf = ElementChecker<reductiontransforms::IsInfTransform>;
using CheckerNaN = ElementChecker<reductiontransforms::IsNanTransform>;
using CheckerNotFinite = ElementChecker<reductiontransforms::IsNanOrInfTransform>;

struct CheckerNotStronglySortedAscending {
  template <class T>
  VX_DEVICE bool operator()(T const* data, size_t n, size_t i) const {
    return i + 1 < n && data[i] >= data[i + 1];
  }
};

template <class T, class Checker>
struct CheckDataPropertyKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T const* data) {
    if (it.isInside() && Checker()(data, it.numElements, it.index)) atomicOr(&dHasProperty, 1);
  }
};

template <class Checker, class T>
bool mayHaveProperty(cudaStream_t stream, T const* data, size_t n) {
  using Kernel = CheckDataPropertyKernel<T, Checker>;
  int found = 0;
  bool const carriedOut = cudaMemcpyToSymbol(dHasProperty, &found, sizeof found) == cudaSuccess &&
                          elementwise::launchWithDeviceFunctor<Kernel>(stream, n, data) == cudaSuccess &&
                          cudaMemcpyFromSymbol(&found, dHasProperty, sizeof found) == cudaSuccess;
  return !carriedOut || found != 0;
}

}  // namespace

template <class T>
bool CheckInf::Invoker<T>::operator()(cudaStream_t stream, T const* data, size_t const& n) const {
  return mayHaveProperty<CheckerInf>(stream, data, n);
}

template <class T>
bool CheckNaN::Invoker<T>::operator()(cudaStream_t stream, T const* data, size_t const& n) const {
  return mayHaveProperty<CheckerNaN>(stream, data, n);
}

template <class T>
bool CheckNotFinite::Invoker<T>::operator()(cudaStream_t stream, T const* data, size_t const& n) const {
  return mayHaveProperty<CheckerNotFinite>(stream, data, n);
}

template <class T>
bool CheckNotStronglySortedAscending::Invoker<T>::operator()(cudaStream_t stream, T const* data,
                                                             size_t const& n) const {
  return mayHaveProperty<CheckerNotStronglySortedAscending>(stream, data, n);
}

VX_INSTANTIATE(CheckInf, VX_FLOAT_TYPES)
VX_INSTANTIATE(CheckNaN, VX_FLOAT_TYPES)
VX_INSTANTIATE(CheckNotFinite, VX_FLOAT_TYPES)
VX_INSTANTIATE(CheckNotStronglySortedAscending, VX_FLOAT_REAL_TYPES)

}  // namespace gpuruntime
