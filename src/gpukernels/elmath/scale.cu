#include "gpukernels/elmath/scale.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/scalar_math.hpp"

namespace gpuruntime {
namespace {

using gpucommon::ComponentOf;
using gpucommon::isComplex;

// Scales by the divisor's larger part, so that nothing overflows on the way. A divisor on an axis leaves a
// zero part of the dividend zero, even if the divisor is 0 or NaN.
template <class Complex>
VX_DEVICE Complex divideComplex(Complex dividend, Complex divisor) {
  using Real = ComponentOf<Complex>;
  Real const p = dividend.x, q = dividend.y, c = divisor.x, d = divisor.y;
  if (d == 0) {
    if (q == 0) return {p / c, 0};
    return {p == 0 ? 0 : p / c, q / c};
  }
  if (c == 0) {
    if (p == 0) return {q / d, 0};
    return {q == 0 ? 0 : q / d, -p / d};
  }
  if (std::abs(c) > std::abs(d)) {
    Real const t = d / c;
    Real const size = std::fma(t, d, c);
    return {std::fma(t, q, p) / size, (q - t * p) / size};
  }
  if (std::abs(c) == std::abs(d)) {
    Real const halfC = std::copysign(Real{0.5}, c);
    Real const halfD = std::copysign(Real{0.5}, d);
    return {std::fma(p, halfC, q * halfD) / std::abs(d), (q * halfC - p * halfD) / std::abs(d)};
  }
  Real const t = c / d;
  Real const size = std::fma(t, c, d);
  return {std::fma(t, p, q) / size, (t * q - p) / size};
}

template <class T>
VX_DEVICE T divide(T dividend, T divisor) {
  if constexpr (isComplex<T>) {
    return divideComplex(dividend, divisor);
  } else if constexpr (std::is_integral_v<T>) {
    return device::quotient(dividend, divisor);
  } else {
    return dividend / divisor;
  }
}

template <class T>
VX_DEVICE T multiply(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using SignedWide = std::conditional_t<sizeof(T) < sizeof(int), int, long long>;
    using Wide = std::conditional_t<std::is_signed_v<T>, SignedWide, std::make_unsigned_t<SignedWide>>;
    return gpucommon::castWithSaturation<T>(Wide{a} * Wide{b});
  } else {
    return gpucommon::scalarmath::elementProduct(a, b);
  }
}

template <class T>
struct ScaleInplaceKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* x, T s) {
    if (!it.isInside()) return;
    x[it.index] = divide(x[it.index], s);
  }
};

template <class T>
struct TimesInplaceKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* x, T s) {
    if (!it.isInside()) return;
    x[it.index] = multiply(x[it.index], s);
  }
};

template <class T>
struct ReciprocalTimesInplaceKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* x, T s) {
    if (!it.isInside()) return;
    x[it.index] = divide(s, x[it.index]);
  }
};

template <class T>
struct NormalizeInplaceKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* x, double offset, double divisor) {
    if (!it.isInside()) return;
    T const value = x[it.index];
    if constexpr (isComplex<T>) {
      x[it.index] = gpucommon::castNumeric<T>(double2{(value.x - offset) / divisor, value.y / divisor});
    } else {
      x[it.index] = static_cast<T>((value - offset) / divisor);
    }
  }
};

}  // namespace

template <class T>
void ScaleInplace::Invoker<T>::operator()(cudaStream_t stream, T* x, T s, size_t n) const {
  elementwise::launchWithDeviceFunctor<ScaleInplaceKernel<T>>(stream, n, x, s);
}

template <class T>
void TimesInplace::Invoker<T>::operator()(cudaStream_t stream, T* x, T s, size_t n) const {
  elementwise::launchWithDeviceFunctor<TimesInplaceKernel<T>>(stream, n, x, s);
}

template <class T>
void ReciprocalTimesInplace::Invoker<T>::operator()(cudaStream_t stream, T* x, T s, size_t n) const {
  elementwise::launchWithDeviceFunctor<ReciprocalTimesInplaceKernel<T>>(stream, n, x, s);
}

template <class T>
void ScaleByDoubleInplace::Invoker<T>::operator()(cudaStream_t stream, T* x, double divisor, size_t n) const {
  elementwise::launchWithDeviceFunctor<NormalizeInplaceKernel<T>>(stream, n, x, 0.0, divisor);
}

template <class T>
void NormalizeInplace::Invoker<T>::operator()(cudaStream_t stream, T* x, double offset, double divisor,
                                              size_t n) const {
  elementwise::launchWithDeviceFunctor<NormalizeInplaceKernel<T>>(stream, n, x, offset, divisor);
}

VX_INSTANTIATE(ScaleInplace, VX_FLOAT_TYPES)
VX_INSTANTIATE(TimesInplace, VX_REAL32_AND_FLOAT_COMPLEX_TYPES)
VX_INSTANTIATE(ReciprocalTimesInplace, VX_REAL32_AND_FLOAT_COMPLEX_TYPES)
VX_INSTANTIATE(ScaleByDoubleInplace, VX_FLOAT_TYPES)
VX_INSTANTIATE(NormalizeInplace, VX_FLOAT_TYPES)

}  // namespace gpuruntime
