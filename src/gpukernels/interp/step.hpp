// The one-dimensional interpolation step, of which every operation is made.
//
// What a step does depends on the query and not on the values. So it is planned once, by planStep, and can
// then be applied to many rows of values. A grid is a pointer to its points, or the double2 of a colon grid.

#pragma once

#include "gpukernels/interp/bin_search.hpp"
#include "gpukernels/util/cast_numeric.hpp"

namespace gpuruntime::interp {

struct Methods {
  InterpType inside, outside;
};

// The first three take the values at the ends of an interval.
enum class Outcome { Blend, LowerValue, UpperValue, FillValue, NaN, Zero };

// The type in which positions on a grid are computed: that of its points, and double for a colon grid.
template <class GridT>
using CoordinateOf = gpucommon::ComponentOf<std::remove_const_t<std::remove_pointer_t<GridT>>>;

template <class Real>
struct Step {
  Outcome outcome;
  unsigned interval;  // always one of the grid's
  Real t;             // for Blend: 0 at the interval's lower end, and 1 at its upper end

  VX_DEVICE bool needsValues() const { return outcome <= Outcome::UpperValue; }
};

template <class T>
VX_DEVICE T gridPoint(T const* grid, unsigned k) {
  return __ldg(grid + k);
}

VX_DEVICE double gridPoint(double2 grid, unsigned k) { return grid.x + k; }

template <class GridT, class Real = CoordinateOf<GridT>>
VX_DEVICE Step<Real> linearStep(GridT grid, CoordinateOf<GridT> q, unsigned k) {
  Real t = q - gridPoint(grid, k);
  if constexpr (std::is_pointer_v<GridT>) t *= 1 / (gridPoint(grid, k + 1) - gridPoint(grid, k));
  return {Outcome::Blend, k, t};
}

template <class GridT, class Real = CoordinateOf<GridT>>
VX_DEVICE Step<Real> nearestStep(GridT grid, CoordinateOf<GridT> q, unsigned k) {
  bool const upperIsNearer = gridPoint(grid, k + 1) - q <= q - gridPoint(grid, k);
  return {upperIsNearer ? Outcome::UpperValue : Outcome::LowerValue, k, 0};
}

// For a query with this bin, or code, on a grid of n points. Anything else in `bin` gives zero.
template <class GridT, class Real = CoordinateOf<GridT>>
VX_DEVICE Step<Real> planStep(GridT grid, CoordinateOf<GridT> q, long long bin, size_t n, Methods methods) {
  bool const inside = isBin(bin, n);
  if (!inside && bin != BelowGrid && bin != AboveGrid) {
    return {bin == NaNQuery ? Outcome::NaN : Outcome::Zero, 0, 0};
  }
  auto const k = static_cast<unsigned>(inside ? bin : bin == BelowGrid ? 0 : n - 2);
  InterpType const method = inside ? methods.inside : methods.outside;
  if (method == InterpType::Linear) return linearStep(grid, q, k);
  if (method == InterpType::Nearest) {
    if (inside) return nearestStep(grid, q, k);
    return {bin == BelowGrid ? Outcome::LowerValue : Outcome::UpperValue, k, 0};
  }
  return {method == InterpType::FillValue && !inside ? Outcome::FillValue : Outcome::Zero, k, 0};
}

// The quiet NaN whose sign bit is set.
template <class T>
VX_DEVICE T notANumber() {
  if constexpr (gpucommon::isComplex<T>) {
    auto const part = notANumber<gpucommon::ComponentOf<T>>();
    return {part, part};
  } else if constexpr (std::is_same_v<T, float>) {
    return device::bitCast<float>(0xFFC00000u);
  } else {
    return device::bitCast<double>(0xFFF8000000000000ull);
  }
}

template <class T>
VX_DEVICE bool hasInfinitePart(T value) {
  if constexpr (gpucommon::isComplex<T>) {
    return std::isinf(value.x) || std::isinf(value.y);
  } else {
    return std::isinf(value);
  }
}

// va * (1 - t) + vb * t. Which products are rounded, and to what, is part of the results.
template <class ValT, class Real>
VX_DEVICE ValT blend(ValT va, ValT vb, Real t) {
  if constexpr (gpucommon::isComplex<ValT>) {
    return {blend(va.x, vb.x, t), blend(va.y, vb.y, t)};
  } else if constexpr (std::is_same_v<ValT, double>) {
    return std::fma(va, 1.0 - t, vb * t);
  } else if constexpr (std::is_same_v<Real, float>) {
    return std::fma(vb, t, static_cast<float>(va * (1.0 - t)));
  } else {
    return static_cast<float>(va * (1.0 - t)) + static_cast<float>(vb * t);
  }
}

// Where an infinite end makes the blend NaN, as it does at weight 0, the other end is the result.
template <class OutT, class ValT, class Real>
VX_DEVICE OutT linearInterpCachedVal(ValT va, ValT vb, Real t) {
  auto const result = gpucommon::castNumeric<OutT>(blend(va, vb, t));
  if (!gpucommon::CUDATraitsDetail::isNaNImpl(result)) return result;
  if (hasInfinitePart(vb)) return gpucommon::castNumeric<OutT>(va);
  return hasInfinitePart(va) ? gpucommon::castNumeric<OutT>(vb) : result;
}

template <class OutT, class ValT>
VX_DEVICE OutT nearestInterpCachedVal(ValT va, ValT vb, Outcome outcome) {
  return gpucommon::castNumeric<OutT>(outcome == Outcome::LowerValue ? va : vb);
}

// The result of a step that needs no values.
template <class OutT>
VX_DEVICE OutT fixedResult(Outcome outcome, OutT extrapVal) {
  return outcome == Outcome::FillValue ? extrapVal : outcome == Outcome::NaN ? notANumber<OutT>() : OutT{};
}

// The step on the values at the ends of its interval.
template <class OutT, class ValT, class Real>
VX_DEVICE OutT interpolateCachedVal(Step<Real> const& step, ValT ya, ValT yb, OutT extrapVal) {
  if (step.outcome == Outcome::Blend) return linearInterpCachedVal<OutT>(ya, yb, step.t);
  return step.needsValues() ? nearestInterpCachedVal<OutT>(ya, yb, step.outcome)
                            : fixedResult(step.outcome, extrapVal);
}

// The step on a row of values, one for each grid point.
template <class OutT, class ValT, class Real>
VX_DEVICE OutT interpolate(Step<Real> const& step, ValT const* values, OutT extrapVal) {
  ValT const* const ends = values + step.interval;
  return interpolateCachedVal(step, __ldg(ends), __ldg(ends + 1), extrapVal);
}

}  // namespace gpuruntime::interp
