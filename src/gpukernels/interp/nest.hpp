// Interpolation in D dimensions, as a nest of one-dimensional steps.
//
// The first dimension is reduced first and the last one last. That order fixes the rounding. It also lets the
// last dimension decide: its fill value replaces whatever the others gave, and their fill values are blended
// like any value.

#pragma once

#include <array>

#include "gpukernels/interp/step.hpp"

namespace gpuruntime::interp {

// The kernel arguments that all operations in two or more dimensions have. A kernel may use fewer dimensions
// than there is room for.
template <class GridT, class T1, class T2, size_t capacity>
struct Problem {
  T2* out;
  std::array<GridT, capacity> grids;
  T2 const* values;
  std::array<T1 const*, capacity> queries;
  T2 extrapVal;
  Methods methods;
};

// Reduces the first D dimensions of the values that start at `values`.
template <size_t D, class Real, class T2>
VX_DEVICE T2 interpolateNest(Step<Real> const* steps, size_t const* strides, T2 const* values, T2 extrapVal) {
  Step<Real> const& step = steps[D - 1];
  if constexpr (D == 1) {
    return interpolate(step, values, extrapVal);
  } else {
    if (!step.needsValues()) return fixedResult(step.outcome, extrapVal);
    T2 const* const layer = values + step.interval * strides[D - 1];
    T2 const lower = interpolateNest<D - 1>(steps, strides, layer, extrapVal);
    T2 const upper = interpolateNest<D - 1>(steps, strides, layer + strides[D - 1], extrapVal);
    return interpolateCachedVal(step, lower, upper, extrapVal);
  }
}

// The value at the point whose coordinate in dimension d is queries[d][indexOf(d)], and lies in the bin
// binOf(d, index, coordinate). The dimensions are asked for in order.
template <size_t D, class GridT, class T1, class T2, size_t capacity, class IndexOf, class BinOf>
VX_DEVICE T2 doNDInterpolation(Problem<GridT, T1, T2, capacity> const& problem, size_t const* valueSz,
                               IndexOf indexOf, BinOf binOf) {
  Step<CoordinateOf<GridT>> steps[D];
  size_t strides[D];
  VX_ALWAYS_UNROLL
  for (size_t d = 0; d < D; ++d) {
    size_t const index = indexOf(d);
    T1 const q = __ldg(problem.queries[d] + index);
    steps[d] = planStep(problem.grids[d], q, binOf(d, index, q), valueSz[d], problem.methods);
    strides[d] = d == 0 ? 1 : strides[d - 1] * valueSz[d - 1];
  }
  return interpolateNest<D>(steps, strides, problem.values, problem.extrapVal);
}

// The value at one combination of a compact query set, whose bins are given.
template <size_t D, class GridT, class T1, class T2, size_t capacity, class IndexOf>
VX_DEVICE T2 interpolateCompact(Problem<GridT, T1, T2, capacity> const& problem, size_t const* valueSz,
                                long long const* binIdx, size_t const* querySz, IndexOf indexOf) {
  return doNDInterpolation<D>(problem, valueSz, indexOf, [&](size_t d, size_t index, T1) {
    if (d > 0) binIdx += binSegmentLength(querySz[d - 1]);
    return __ldg(binIdx + index);
  });
}

// One thread's work on a non-compact query set. The bins of each point are the hints for the next.
template <size_t D, class GridT>
class PointInterpolator {
 public:
  VX_DEVICE PointInterpolator(GridT const* grids, size_t const* valueSz) : valueSz_(valueSz) {
    VX_ALWAYS_UNROLL
    for (size_t d = 0; d < D; ++d) searches_[d] = BinSearch<GridT>(grids[d], valueSz[d]);
  }

  template <class T1, class T2, size_t capacity>
  VX_DEVICE T2 valueAt(Problem<GridT, T1, T2, capacity> const& problem, size_t point) {
    return doNDInterpolation<D>(
        problem, valueSz_, [&](size_t) { return point; },
        [&](size_t d, size_t, T1 q) { return searches_[d].find(q); });
  }

 private:
  size_t const* valueSz_;
  BinSearch<GridT> searches_[D];
};

}  // namespace gpuruntime::interp
