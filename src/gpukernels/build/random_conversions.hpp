// From the uniform value of a sample to an element. All arithmetic is in double.

#pragma once

#include <cmath>
#include <numbers>

#include "gpukernels/util/cast_numeric.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpucommon::rand {

template <class T>
struct RandConversion {
  VX_DEVICE T operator()(double u) const { return static_cast<T>(u); }
};

template <class T>
struct RandIConversion {
  // For hi to be reachable, width has to be hi - lo + 1: with lo = 1 and width = 6, u = 0.99 gives
  // floor(5.94) = 5 and so the value 6.
  double lo, width;

  VX_DEVICE T operator()(double u) const { return castNumeric<T>(lo + std::floor(width * u)); }
};

template <class T>
struct NormalConversionInversion {
  // The normal quantile of u: 0.5 gives 0, 0.975 gives about 1.96, and 0 would give minus
  // infinity.
  VX_DEVICE T operator()(double u) const { return static_cast<T>(-std::numbers::sqrt2 * erfcinv(2 * u)); }
};

// For two neighbouring samples of a stream.
template <class T>
struct Pair {
  T even, odd;
};

template <class T>
struct NormalConversionBoxMuller {
  VX_DEVICE Pair<T> operator()(Pair<double> u) const {
    // u.even must not be 0, whose logarithm would make the radius infinite.
    double const radius = std::sqrt(-2 * std::log(u.even));
    double const angle = u.odd * (2 * std::numbers::pi);
    return {static_cast<T>(radius * std::cos(angle)), static_cast<T>(radius * std::sin(angle))};
  }
};

template <template <class> class Conversion, class T>
VX_DEVICE Pair<T> convertPair(Conversion<T> const& convert, Pair<double> u) {
  return {convert(u.even), convert(u.odd)};
}

// Overload resolution prefers this as the more specialised template. The general one would pass
// single doubles, which this conversion does not accept.
template <class T>
VX_DEVICE Pair<T> convertPair(NormalConversionBoxMuller<T> const& convert, Pair<double> u) {
  return convert(u);
}

}  // namespace gpucommon::rand
