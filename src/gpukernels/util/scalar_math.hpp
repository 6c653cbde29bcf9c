// Powers and complex arithmetic on single values: Real is float or double, Complex is float2 or double2.
// Everything is rounded in that precision, and nothing is reported.

#pragma once

#include <cmath>
#include <limits>

#include "gpukernels/util/traits.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpucommon::scalarmath {
namespace detail {

// The infinities count as integral.
template <class Real>
VX_DEVICE bool isIntegral(Real x) {
  return std::floor(x) == x;
}

// Of an integral x: 0 or 1, and NaN for the infinities.
template <class Real>
VX_DEVICE Real parity(Real x) {
  return x - 2 * std::floor(x / 2);
}

template <class Real>
VX_DEVICE Real powerBySquaring(Real base, int exponent) {
  Real result = 1;
  auto const bits = static_cast<unsigned>(exponent);
  for (unsigned rest = exponent < 0 ? 0u - bits : bits; rest != 0; rest /= 2, base *= base) {
    if (rest % 2 == 1) result *= base;
  }
  return exponent < 0 ? 1 / result : result;
}

// A value without a NaN part, as `scale` times a `unit` whose larger part is 1 or -1.
template <class Complex>
struct Scaled {
  using Real = ComponentOf<Complex>;

  VX_DEVICE explicit Scaled(Complex const& z)
      : scale(std::abs(z.x) > std::abs(z.y) ? std::abs(z.x) : std::abs(z.y)),
        unit{shrink(z.x), shrink(z.y)} {}

  VX_DEVICE Real shrink(Real part) const {
    return std::abs(part) == scale ? std::copysign(Real{1}, part) : part / scale;
  }

  Real scale;
  Complex unit;
};

// The product of values without NaN parts, for which the plain formula met Inf - Inf or 0 * Inf.
template <class Complex>
VX_DEVICE Complex rescuedProduct(Complex const& u, Complex const& v) {
  using Real = ComponentOf<Complex>;
  Scaled<Complex> const su(u);
  Scaled<Complex> const sv(v);
  Real const ac = su.unit.x * sv.unit.x;
  Real const bd = su.unit.y * sv.unit.y;
  Real const ad = su.unit.x * sv.unit.y;
  Real const bc = su.unit.y * sv.unit.x;

  bool const infinityMeetsZero =
      (std::isinf(su.scale) && (v.x == 0 || v.y == 0)) || (std::isinf(sv.scale) && (u.x == 0 || u.y == 0));
  if (infinityMeetsZero) {
    auto const term = [](Real direct, Real scaled) {
      return std::isnan(direct) ? std::copysign(Real{0}, scaled) : direct;
    };
    return {term(u.x * v.x, ac) - term(u.y * v.y, bd), term(u.x * v.y, ad) + term(u.y * v.x, bc)};
  }
  auto const grow = [&](Real part) { return part == 0 ? part : su.scale * (sv.scale * part); };
  return {grow(ac - bd), grow(ad + bc)};
}

}  // namespace detail

// x^e. An integral power of an integral base is found by squaring, with e saturated to 32 bits, and a
// negative one is the reciprocal of the positive one. Everything else is pow.
template <class Real>
VX_DEVICE Real power(Real x, Real e) {
  if (!detail::isIntegral(e)) return std::pow(x, e);
  Real const result =
      detail::isIntegral(x) ? detail::powerBySquaring(x, device::truncateTo<int>(e)) : std::pow(x, e);
  // Saturation may have changed the exponent's parity.
  Real const parity = detail::parity(e);
  if (parity == 0) return std::abs(result);
  return parity == 1 ? std::copysign(result, x) : result;
}

// u * v. An overflow or an infinite part does not turn a complex product into NaN; a NaN part does.
template <class Complex>
VX_DEVICE Complex ctimes(Complex const& u, Complex const& v) {
  using CUDATraitsDetail::isNaNImpl;
  if (u.y == 0 && v.y == 0) return {u.x * v.x, u.y};
  Complex const product{u.x * v.x - u.y * v.y, u.x * v.y + u.y * v.x};
  if (!isNaNImpl(product) || isNaNImpl(u) || isNaNImpl(v)) return product;
  return detail::rescuedProduct(u, v);
}

// 1 / r, without overflow on the way.
template <class Complex>
VX_DEVICE Complex reciprocal(Complex r) {
  using Real = ComponentOf<Complex>;
  Real const g = r.x;
  Real const h = r.y;
  if (h == 0) return {1 / g, 0};
  if (g == 0) return {0, -1 / h};
  if (std::abs(g) == std::abs(h)) {
    Real const size = Real{0.5} / std::abs(g);
    return {std::copysign(size, g), std::copysign(size, -h)};
  }
  if (std::abs(g) > std::abs(h)) {
    Real const t = h / g;
    Real const d = g + t * h;
    return {1 / d, -t / d};
  }
  Real const t = g / h;
  Real const d = t * g + h;
  return {t / d, -1 / d};
}

template <class Complex>
VX_DEVICE Complex clog(Complex z) {
  return {std::log(std::hypot(z.x, z.y)), std::atan2(z.y, z.x)};
}

template <class Complex>
VX_DEVICE Complex cexp(Complex w) {
  using Real = ComponentOf<Complex>;
  constexpr Real largestSafeExponent = sizeof(Real) == sizeof(double) ? 709 : 88;
  if (w.y == 0) return {std::exp(w.x), 0};
  if (std::isinf(w.x) && w.x < 0 && !std::isnan(w.y)) return {0, 0};

  Real const cosine = std::cos(w.y);
  Real const sine = std::sin(w.y);
  if (w.x > largestSafeExponent) {
    // e^x alone may overflow where the parts do not.
    Real const root = std::exp(w.x / 2);
    return {cosine * root * root, sine * root * root};
  }
  Real const size = std::exp(w.x);
  return {size * cosine, size * sine};
}

namespace detail {

// z^p for a finite, integral p.
template <class Complex>
VX_DEVICE Complex complexPowerBySquaring(Complex z, ComponentOf<Complex> p) {
  Complex result{1, 0};
  for (auto rest = std::abs(p); rest > 0; rest = std::floor(rest / 2), z = ctimes(z, z)) {
    if (parity(rest) == 1) result = ctimes(result, z);
  }
  return p < 0 ? reciprocal(result) : result;
}

}  // namespace detail

// z^w. Real operands give a real result wherever the real power has one.
template <class Complex>
VX_DEVICE Complex cdotexp(Complex z, Complex w) {
  using CUDATraitsDetail::isNaNImpl;
  constexpr auto nan = std::numeric_limits<ComponentOf<Complex>>::quiet_NaN();
  if (w.y == 0) {
    auto const p = w.x;
    if (p == 2) return ctimes(z, z);
    if (p == 0) return isNaNImpl(z) ? Complex{nan, nan} : Complex{1, 0};
    if (std::isfinite(p) && detail::isIntegral(p)) {
      Complex const result = detail::complexPowerBySquaring(z, p);
      if (!isNaNImpl(result)) return result;
    } else if (z.y == 0 && (z.x >= 0 || !std::isfinite(z.x) || !std::isfinite(p))) {
      return {power(z.x, p), 0};
    }
  }
  return scalarmath::cexp(ctimes(w, scalarmath::clog(z)));
}

// base^exponent, for real and complex types alike.
template <class T>
VX_DEVICE T elementPower(T base, T exponent) {
  if constexpr (isComplex<T>) {
    return cdotexp(base, exponent);
  } else {
    return power(base, exponent);
  }
}

// u * v, for real and complex types alike.
template <class T>
VX_DEVICE T elementProduct(T u, T v) {
  if constexpr (isComplex<T>) {
    return ctimes(u, v);
  } else {
    return u * v;
  }
}

}  // namespace gpucommon::scalarmath
