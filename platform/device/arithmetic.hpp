// Arithmetic that a GPU defines and C++ does not. Each function gives the same result on both devices.
//
// Kernels take everything else from <cmath>: std::fma, std::hypot, std::isnan and so on.

#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/device/qualifiers.hpp"
#include "platform/foundation/export.hpp"

#ifndef __CUDACC__
// The inverse of erfc: infinite at 0 and 2, NaN beyond them.
VX_EXPORT double erfcinv(double x) noexcept;
VX_EXPORT float erfcinvf(float x) noexcept;
#endif

namespace device {

// Truncates towards zero. Values beyond the range give the nearer bound, and NaN gives 0.
template <class Int, class Float>
VX_HOST_DEVICE Int truncateTo(Float x) {
  using Limits = std::numeric_limits<Int>;
  // The maximum may not be a Float, but the power of two above it is.
  constexpr Int half = Limits::max() / 2 + 1;
  constexpr Float beyond = static_cast<Float>(half) * 2;
  constexpr Float lowest = static_cast<Float>(Limits::min());
  if (x >= beyond) return Limits::max();
  if (x > lowest) return static_cast<Int>(x);
  return x <= lowest ? Limits::min() : Int{0};
}

// A GPU's cast of a double to any real type. An integer narrower than 32 bits keeps the low bits of the
// truncated, saturated 32-bit value.
template <class T>
VX_HOST_DEVICE T narrowTo(double x) {
  if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, bool>) {
    return static_cast<T>(x);
  } else if constexpr (sizeof(T) >= sizeof(int)) {
    return truncateTo<T>(x);
  } else {
    return static_cast<T>(truncateTo<std::conditional_t<std::is_signed_v<T>, int, unsigned>>(x));
  }
}

// std::round, which on the CPU is a library call that keeps loops from being vectorised.
template <class Float>
VX_HOST_DEVICE Float roundHalfAway(Float x) {
#ifdef __CUDACC__
  return std::round(x);
#else
  // Adding 0.5 itself would carry the value just below a half over to 1.
  constexpr Float justBelowHalf = Float{0.5} - std::numeric_limits<Float>::epsilon() / 4;
  return std::trunc(x + std::copysign(justBelowHalf, x));
#endif
}

namespace detail {
// Unsigned, and too wide to be promoted to int.
template <class Int>
using Modular = std::conditional_t<sizeof(Int) <= sizeof(unsigned), unsigned, unsigned long long>;
}  // namespace detail

// These four work modulo the width of Int.
template <class Int>
VX_HOST_DEVICE Int wrappingAdd(Int a, Int b) {
  return static_cast<Int>(static_cast<detail::Modular<Int>>(a) + static_cast<detail::Modular<Int>>(b));
}

template <class Int>
VX_HOST_DEVICE Int wrappingSubtract(Int a, Int b) {
  return static_cast<Int>(static_cast<detail::Modular<Int>>(a) - static_cast<detail::Modular<Int>>(b));
}

template <class Int>
VX_HOST_DEVICE Int wrappingMultiply(Int a, Int b) {
  return static_cast<Int>(static_cast<detail::Modular<Int>>(a) * static_cast<detail::Modular<Int>>(b));
}

template <class Int>
VX_HOST_DEVICE Int wrappingNegate(Int a) {
  return wrappingSubtract(Int{0}, a);
}

// a / b, truncated. A zero divisor gives the bound on the side of a's sign, and 0 for a = 0; the minimum
// divided by -1 wraps to the minimum.
template <class Int>
VX_HOST_DEVICE Int quotient(Int a, Int b) {
  using Limits = std::numeric_limits<Int>;
  if (b == 0) return a == 0 ? Int{0} : a > 0 ? Limits::max() : Limits::min();
  if constexpr (std::is_signed_v<Int>) {
    if (b == -1) return wrappingNegate(a);
  }
  return static_cast<Int>(a / b);
}

}  // namespace device
