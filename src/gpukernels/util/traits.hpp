// What kernels ask about element types and their values.

#pragma once

#include <cmath>
#include <type_traits>

#include "platform/device/qualifiers.hpp"
#include "platform/device/runtime.hpp"

namespace gpucommon {

// A complex element has the real part x and the imaginary part y.
template <class T>
struct CUDAIsComplex : std::is_class<T> {};

template <class T>
inline constexpr bool isComplex = CUDAIsComplex<T>::value;

namespace CUDATraitsDetail {

template <class T, bool = isComplex<T>>
struct Component {
  using type = T;
};
template <class T>
struct Component<T, true> {
  using type = decltype(T::x);
};

template <class Real>
struct Complex;
// clang-format off
template <> struct Complex<double> { using type = double2; };
template <> struct Complex<float> { using type = float2; };
template <> struct Complex<signed char> { using type = char2; };
template <> struct Complex<unsigned char> { using type = uchar2; };
template <> struct Complex<short> { using type = short2; };
template <> struct Complex<unsigned short> { using type = ushort2; };
template <> struct Complex<int> { using type = int2; };
template <> struct Complex<unsigned int> { using type = uint2; };
template <> struct Complex<long long> { using type = longlong2; };
template <> struct Complex<unsigned long long> { using type = ulonglong2; };
// clang-format on

// A complex value is NaN if either part is.
template <class T>
VX_HOST_DEVICE bool isNaNImpl([[maybe_unused]] T value) {
  if constexpr (isComplex<T>) {
    return isNaNImpl(value.x) || isNaNImpl(value.y);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::isnan(value);
  } else {
    return false;
  }
}

// A complex value is zero if both parts are.
template <class T>
VX_HOST_DEVICE bool isZeroImpl(T value) {
  if constexpr (isComplex<T>) {
    return value.x == 0 && value.y == 0;
  } else {
    return value == T{0};
  }
}

// A complex value is infinite if either part is, even beside a NaN.
template <class T>
VX_HOST_DEVICE bool isInfImpl(T value) {
  if constexpr (isComplex<T>) {
    return std::isinf(value.x) || std::isinf(value.y);
  } else {
    return std::isinf(value);
  }
}

template <class T>
VX_HOST_DEVICE bool isequalImpl(T a, T b) {
  if constexpr (isComplex<T>) {
    return a.x == b.x && a.y == b.y;
  } else {
    return a == b;
  }
}

template <class Real>
VX_HOST_DEVICE bool isequalwithequalnansImpl(Real a, Real b) {
  return (a == b) | (isNaNImpl(a) & isNaNImpl(b));
}

}  // namespace CUDATraitsDetail

// The type of a complex type's parts; any other type itself.
template <class T>
using ComponentOf = typename CUDATraitsDetail::Component<T>::type;

template <class Real>
using ComplexOf = typename CUDATraitsDetail::Complex<Real>::type;

}  // namespace gpucommon
