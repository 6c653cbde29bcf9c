#include "gpukernels/elmath/predicates.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/reductions/transforms.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

using namespace reductiontransforms;

template <class T>
struct IsNegative {
  VX_DEVICE bool operator()([[maybe_unused]] T value) const {
    if constexpr (std::is_signed_v<T>) {
      return value < 0;
    } else {
      return false;
    }
  }
};

template <class Out, class T, template <class> class Predicate>
struct PredicateKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Out* out, T const* in) {
    if (!it.isInside()) return;
    out[it.index] = Predicate<T>()(device::load(in + it.index)) ? Out{1} : Out{0};
  }
};

template <class T>
using IsNaNKernel = PredicateKernel<bool, T, IsNanTransform>;
template <class T>
using IsInfKernel = PredicateKernel<bool, T, IsInfTransform>;
template <class T>
using IsNaNOrInfKernel = PredicateKernel<bool, T, IsNanOrInfTransform>;
template <class T>
using IsNonZeroKernel = PredicateKernel<bool, T, IsNotZero>;
template <class T>
using IsNeitherZeroNorNaNKernel = PredicateKernel<bool, T, IsNotZeroAndNotNaN>;
template <class Out, class T>
using FlagNonZeroKernel = PredicateKernel<Out, T, IsNotZero>;
template <class Out, class T>
using FlagRealNegativeKernel = PredicateKernel<Out, T, IsNegative>;

}  // namespace

template <class T>
void IsNaN::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<IsNaNKernel<T>>(stream, n, out, in);
}

template <class T>
void IsInf::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<IsInfKernel<T>>(stream, n, out, in);
}

template <class T>
void IsNaNOrInf::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<IsNaNOrInfKernel<T>>(stream, n, out, in);
}

template <class T>
void IsNonZero::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<IsNonZeroKernel<T>>(stream, n, out, in);
}

template <class T>
void IsNeitherZeroNorNaN::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in,
                                                 size_t n) const {
  elementwise::launchWithDeviceFunctor<IsNeitherZeroNorNaNKernel<T>>(stream, n, out, in);
}

template <class T>
void FlagNonZero::Invoker<T>::operator()(cudaStream_t stream, double* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<FlagNonZeroKernel<double, T>>(stream, n, out, in);
}

template <class T>
void FlagNegative::Invoker<T>::operator()(cudaStream_t stream, double* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<FlagRealNegativeKernel<double, T>>(stream, n, out, in);
}

VX_INSTANTIATE(IsNaN, VX_FLOAT_TYPES)
VX_INSTANTIATE(IsInf, VX_FLOAT_TYPES)
VX_INSTANTIATE(IsNaNOrInf, VX_FLOAT_TYPES)
VX_INSTANTIATE(IsNonZero, VX_ALL_TYPES)
VX_INSTANTIATE(IsNeitherZeroNorNaN, VX_ALL_TYPES)
VX_INSTANTIATE(FlagNonZero, VX_ALL_TYPES)
VX_INSTANTIATE(FlagNegative, VX_REAL_AND_LOGICAL_TYPES)

}  // namespace gpuruntime
