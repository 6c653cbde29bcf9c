#include "gpukernels/build/spacing.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/scalar_math.hpp"

namespace gpuruntime {
namespace {

enum class LinLogspaceMethod { Linear, Logarithmic };

// The value i of `intervals` steps along the way from a to b.
VX_DEVICE double linlogspaceRealImpl(double a, double b, double i, double intervals) {
  double const span = b - a;
  if (std::isinf(span)) return std::fma(b / intervals, i, a) - a / intervals * i;
  // Multiplying first is the more accurate order, where it does not overflow.
  double const product = span * i;
  return (std::isinf(product) ? span / intervals * i : product / intervals) + a;
}

VX_DEVICE float linlogspaceRealImpl(float a, float b, double i, double intervals) {
  float const span = b - a;
  if (std::isinf(span))
    return static_cast<float>(b / intervals * i) + a - static_cast<float>(a / intervals * i);
  return static_cast<float>(span * i / intervals) + a;
}

template <class T>
VX_DEVICE T linlogspaceImpl(T a, T b, double i, double intervals) {
  if constexpr (gpucommon::isComplex<T>) {
    return {linlogspaceRealImpl(a.x, b.x, i, intervals), linlogspaceRealImpl(a.y, b.y, i, intervals)};
  } else {
    return linlogspaceRealImpl(a, b, i, intervals);
  }
}

template <class T, LinLogspaceMethod method>
struct LinlogspaceKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, T a, T b) {
    if (!it.isInside()) return;
    double const intervals = static_cast<double>(it.numElements) - 1;
    bool const isLast = it.index == it.numElements - 1;
    T const x = isLast ? b : linlogspaceImpl(a, b, static_cast<double>(it.index), intervals);
    if constexpr (method == LinLogspaceMethod::Linear) {
      out[it.index] = x;
    } else {
      out[it.index] = gpucommon::scalarmath::elementPower(gpucommon::castNumeric<T>(10), x);
    }
  }
};

}  // namespace

template <class T>
void Linspace::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, T a, T b) const {
  elementwise::launchWithDeviceFunctor<LinlogspaceKernel<T, LinLogspaceMethod::Linear>>(stream, n, out, a, b);
}

template <class T>
void Logspace::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, T a, T b) const {
  elementwise::launchWithDeviceFunctor<LinlogspaceKernel<T, LinLogspaceMethod::Logarithmic>>(stream, n, out,
                                                                                             a, b);
}

VX_INSTANTIATE(Linspace, VX_FLOAT_TYPES)
VX_INSTANTIATE(Logspace, VX_FLOAT_TYPES)

}  // namespace gpuruntime
