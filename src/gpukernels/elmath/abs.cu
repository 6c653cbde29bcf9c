#include "gpukernels/elmath/abs.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/scalar_math.hpp"

namespace gpuruntime {

using gpucommon::ComponentOf;

namespace {

template <class T>
VX_DEVICE ComponentOf<T> magnitude(T value) {
  if constexpr (gpucommon::isComplex<T>) {
    return std::hypot(value.x, value.y);
  } else {
    return std::abs(value);
  }
}

template <class T>
struct AbsKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComponentOf<T>* out, T const* in) {
    if (!it.isInside()) return;
    out[it.index] = magnitude(in[it.index]);
  }
};

template <class T>
struct AbsPowerKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComponentOf<T>* out, T const* in,
                              double p) {
    if (!it.isInside()) return;
    out[it.index] = gpucommon::scalarmath::power(magnitude(in[it.index]), static_cast<ComponentOf<T>>(p));
  }
};

}  // namespace

template <class T>
void Abs::Invoker<T>::operator()(cudaStream_t stream, ComponentOf<T>* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<AbsKernel<T>>(stream, n, out, in);
}

template <class T>
void AbsPower::Invoker<T>::operator()(cudaStream_t stream, ComponentOf<T>* out, T const* in, double p,
                                      size_t n) const {
  elementwise::launchWithDeviceFunctor<AbsPowerKernel<T>>(stream, n, out, in, p);
}

VX_INSTANTIATE(Abs, VX_FLOAT_TYPES)
VX_INSTANTIATE(AbsPower, VX_FLOAT_TYPES)

}  // namespace gpuruntime
