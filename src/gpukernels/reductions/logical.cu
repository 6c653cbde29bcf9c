#include "gpukernels/reductions/logical.hpp"

#include "gpukernels/reductions/reduce_kernels.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

using namespace reductionkernels;
using namespace reductionoperators;
using namespace reductiontransforms;

namespace {

template <class Out, class T>
struct FlagNonZeroTransform {
  VX_DEVICE Out operator()(T value) const { return IsNotZero<T>()(value) ? 1 : 0; }
};

}  // namespace

template <class T>
void All::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length,
                                 size_t stride) const {
  launchReduction<IsNotZero<T>, And>(stream, out, in, n, length, stride);
}

template <class T>
void Any::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n, size_t length,
                                 size_t stride) const {
  launchReduction<IsNotZeroAndNotNaN<T>, Or>(stream, out, in, n, length, stride);
}

template <class T>
void CountNonZero::Invoker<T>::operator()(cudaStream_t stream, double* out, T const* in, size_t n,
                                          size_t length) const {
  launchSegmentedReduction<FlagNonZeroTransform<double, T>, Sum<double>>(stream, out, in, n, length);
}

template <class T>
void HasInf::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n,
                                    size_t length) const {
  launchSegmentedReduction<IsInfTransform<T>, Or>(stream, out, in, n, length);
}

template <class T>
void HasNaN::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n,
                                    size_t length) const {
  launchSegmentedReduction<IsNanTransform<T>, Or>(stream, out, in, n, length);
}

template <class T>
void HasNaNOrInf::Invoker<T>::operator()(cudaStream_t stream, bool* out, T const* in, size_t n,
                                         size_t length) const {
  launchSegmentedReduction<IsNanOrInfTransform<T>, Or>(stream, out, in, n, length);
}

VX_INSTANTIATE(All, VX_ALL_TYPES)
VX_INSTANTIATE(Any, VX_ALL_TYPES)
VX_INSTANTIATE(CountNonZero, VX_ALL_TYPES)
VX_INSTANTIATE(HasInf, VX_FLOAT_TYPES)
VX_INSTANTIATE(HasNaN, VX_FLOAT_TYPES)
VX_INSTANTIATE(HasNaNOrInf, VX_FLOAT_TYPES)

}  // namespace gpuruntime
