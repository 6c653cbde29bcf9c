// The order of float2 and double2 values, for extremes, sortedness and sorting.
//
// Values are ordered by magnitude, and equal magnitudes by phase angle, from -pi to pi. Magnitudes that only
// overflow or round to the same number are told apart where that is cheap. Where it is not, the order need
// not be transitive, so it must not drive a sort that relies on that to stay within its array.

#pragma once

#include <cmath>
#include <limits>

#include "gpukernels/util/traits.hpp"

namespace gpucommon::scalarmath {
namespace detail {

// Infinite if a part is, and otherwise NaN if a part is.
template <class Complex>
VX_HOST_DEVICE ComponentOf<Complex> magnitude(Complex z) {
  return std::hypot(z.x, z.y);
}

// NaN if a part is, even beside an infinite one.
template <class Complex>
VX_HOST_DEVICE ComponentOf<Complex> halfMagnitude(Complex z) {
  if (CUDATraitsDetail::isNaNImpl(z)) return std::numeric_limits<ComponentOf<Complex>>::quiet_NaN();
  return magnitude(Complex{z.x / 2, z.y / 2});
}

template <class Real>
struct OrderedParts {
  Real larger, smaller;
};

// The absolute values of the parts.
template <class Complex>
VX_HOST_DEVICE OrderedParts<ComponentOf<Complex>> orderRealImagValues(Complex z) {
  auto const re = std::abs(z.x), im = std::abs(z.y);
  if (re > im) return {re, im};
  return {im, re};
}

// Whether a comes before b, of two values whose magnitudes do not decide it.
template <class Complex>
VX_HOST_DEVICE bool precedesOnTie(Complex a, Complex b, bool infinite) {
  if (infinite) {
    auto const halfA = halfMagnitude(a), halfB = halfMagnitude(b);
    if (halfA < halfB || halfB < halfA) return halfA < halfB;
  }
  auto const partsA = orderRealImagValues(a), partsB = orderRealImagValues(b);
  if (partsA.larger == partsB.larger &&
      (partsA.smaller < partsB.smaller || partsB.smaller < partsA.smaller)) {
    return partsA.smaller < partsB.smaller;
  }
  return std::atan2(a.y, a.x) < std::atan2(b.y, b.x);
}

enum class NaNs { Unordered, First, Last };

template <NaNs nans, class Complex>
VX_HOST_DEVICE bool precedes(Complex a, Complex b) {
  auto const sizeA = magnitude(a), sizeB = magnitude(b);
  if (sizeA == sizeB) return precedesOnTie(a, b, std::isinf(sizeA));
  if (nans == NaNs::First && std::isnan(sizeA)) return !std::isnan(sizeB);
  if (nans == NaNs::Last && std::isnan(sizeB)) return !std::isnan(sizeA);
  return sizeA < sizeB;
}

}  // namespace detail

// Whether a comes before b. False if either magnitude is NaN.
template <class Complex>
VX_HOST_DEVICE bool cmincompare(Complex a, Complex b) {
  return detail::precedes<detail::NaNs::Unordered>(a, b);
}

// Whether a comes before b, with NaN magnitudes last.
template <class Complex>
VX_HOST_DEVICE bool cminnancompare(Complex a, Complex b) {
  return detail::precedes<detail::NaNs::Last>(a, b);
}

// Whether a comes after b, with NaN magnitudes first.
template <class Complex>
VX_HOST_DEVICE bool cmaxnancompare(Complex a, Complex b) {
  return detail::precedes<detail::NaNs::First>(b, a);
}

}  // namespace gpucommon::scalarmath
