// The operators that reductions, scans and accumulations combine values with. Each has apply(a, b), where a
// is the value so far, and identity(). Read logical operands with device::load.

#pragma once

#include <limits>
#include <type_traits>

#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/complex_order.hpp"
#include "gpukernels/util/scalar_math.hpp"

namespace gpuruntime::reductionoperators {
namespace detail {

// Holds every sum and product of two integers of up to 32 bits.
template <class Int>
using Wide = std::conditional_t<std::is_signed_v<Int>, std::conditional_t<sizeof(Int) < 4, int, long long>,
                                std::conditional_t<sizeof(Int) < 4, unsigned, unsigned long long>>;

template <class Int>
VX_DEVICE Int saturatingAdd(Int a, Int b) {
  using Limits = std::numeric_limits<Int>;
  if constexpr (sizeof(Int) < 8) {
    return gpucommon::castWithSaturation<Int>(Wide<Int>{a} + Wide<Int>{b});
  } else {
    if constexpr (std::is_signed_v<Int>) {
      if (b < 0) return a > Limits::min() - b ? a + b : Limits::min();
    }
    return a < Limits::max() - b ? a + b : Limits::max();
  }
}

template <class Complex>
VX_DEVICE Complex wrappingComplexProduct(Complex a, Complex b) {
  using namespace device;
  return {wrappingSubtract(wrappingMultiply(a.x, b.x), wrappingMultiply(a.y, b.y)),
          wrappingAdd(wrappingMultiply(a.x, b.y), wrappingMultiply(a.y, b.x))};
}

// The larger or the smaller of two values. NaN loses to any number, and a tie keeps the first.
template <class T, bool larger>
struct Extreme {
  // Whether b replaces a.
  static VX_DEVICE bool isBetter(T b, T a) {
    using gpucommon::CUDATraitsDetail::isNaNImpl;
    if constexpr (gpucommon::isComplex<T>) {
      return larger ? gpucommon::scalarmath::cmaxnancompare(b, a)
                    : gpucommon::scalarmath::cminnancompare(b, a);
    } else {
      return !(larger ? b <= a : b >= a) & !isNaNImpl(b);
    }
  }

  static VX_DEVICE T apply(T a, T b) { return isBetter(b, a) ? b : a; }

  static VX_DEVICE T identity() {
    using Limits = std::numeric_limits<gpucommon::ComponentOf<T>>;
    if constexpr (gpucommon::isComplex<T>) {
      return {-Limits::quiet_NaN(), -Limits::quiet_NaN()};
    } else if constexpr (std::is_floating_point_v<T>) {
      return -Limits::quiet_NaN();
    } else {
      return larger ? Limits::min() : Limits::max();
    }
  }
};

}  // namespace detail

struct And {
  static VX_DEVICE bool apply(bool a, bool b) { return a & b; }
  static VX_DEVICE bool identity() { return true; }
};

struct Or {
  static VX_DEVICE bool apply(bool a, bool b) { return a | b; }
  static VX_DEVICE bool identity() { return false; }
};

// Integers saturate, complex ones in each part.
template <class T>
struct Sum {
  static VX_DEVICE T apply(T a, T b) {
    if constexpr (gpucommon::isComplex<T>) {
      using Part = Sum<gpucommon::ComponentOf<T>>;
      return {Part::apply(a.x, b.x), Part::apply(a.y, b.y)};
    } else if constexpr (std::is_floating_point_v<T>) {
      return a + b;
    } else {
      return detail::saturatingAdd(a, b);
    }
  }

  static VX_DEVICE T identity() { return T{}; }
};

template <>
struct Sum<bool> : Or {};

// Real integers of up to 32 bits saturate; 64-bit and complex ones wrap.
template <class T>
struct Prod {
  static VX_DEVICE T apply(T a, T b) {
    if constexpr (std::is_floating_point_v<gpucommon::ComponentOf<T>>) {
      return gpucommon::scalarmath::elementProduct(a, b);
    } else if constexpr (gpucommon::isComplex<T>) {
      return detail::wrappingComplexProduct(a, b);
    } else if constexpr (sizeof(T) < 8) {
      return gpucommon::castWithSaturation<T>(detail::Wide<T>{a} * detail::Wide<T>{b});
    } else {
      return device::wrappingMultiply(a, b);
    }
  }

  static VX_DEVICE T identity() { return gpucommon::castNumeric<T>(1); }
};

template <>
struct Prod<bool> : And {};

template <class T>
struct Max : detail::Extreme<T, true> {};

template <class T>
struct Min : detail::Extreme<T, false> {};

}  // namespace gpuruntime::reductionoperators
