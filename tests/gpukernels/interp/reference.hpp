// Interpolation written as plainly as possible, with the roundings that the operations promise, and grids and
// queries to try it on.

#pragma once

#include <algorithm>

#include "gpukernels/interp/conventions.hpp"
#include "tests/gpukernels/numeric.hpp"

namespace test {

using gpuruntime::InterpType;

// Inside and outside the grid.
inline constexpr std::pair<InterpType, InterpType> methodPairs[] = {
    {InterpType::Linear, InterpType::Linear},
    {InterpType::Linear, InterpType::FillValue},
    {InterpType::Nearest, InterpType::Nearest},
    {InterpType::FillValue, InterpType{3}}};

// A real value, or both parts of a complex one.
template <class T>
T fromParts(double x, double y) {
  using Part = gpucommon::ComponentOf<T>;
  if constexpr (gpucommon::isComplex<T>) {
    return {static_cast<Part>(x), static_cast<Part>(y)};
  } else {
    return static_cast<Part>(x);
  }
}

template <class T>
double2 partsOf(T value) {
  if constexpr (gpucommon::isComplex<T>) {
    return {value.x, value.y};
  } else {
    return {value, 0};
  }
}

// One dimension. The queries hit points, midpoints, the space between and beyond them, and NaN.
template <class T>
struct Axis {
  Axis(bool colon, size_t nPoints, size_t nQueries) : colon(colon) {
    for (T const noise : randomValues<T>(nPoints)) {
      points.push_back(colon || points.empty() ? points.size() + 1 : points.back() + T(1.25) + noise);
    }
    std::mt19937 engine(nPoints);
    std::uniform_real_distribution<T> anywhere(points.front() - T(0.5), points.back() + T(0.5));
    while (queries.size() < nQueries) {
      size_t const k = engine() % (nPoints - 1), kind = engine() % 16;
      queries.push_back(kind == 0   ? NAN
                        : kind == 1 ? points[k]
                        : kind == 2 ? points[k + 1]
                        : kind == 3 ? (points[k] + points[k + 1]) / 2
                                    : anywhere(engine));
    }
  }

  bool colon;
  std::vector<T> points, queries;
};

// Positions are computed as Real, and values as Part.
template <class Part, class Real>
double blendParts(double va, double vb, Real t) {
  if (std::is_same_v<Part, double>) return std::fma(va, 1.0 - t, vb * t);
  auto const first = static_cast<float>(va * (1.0 - t));
  return std::is_same_v<Real, float> ? std::fmaf(vb, t, first) : first + static_cast<float>(vb * t);
}

// The value at q, given valueAt(k) for the axis's points.
template <class ValT, class OutT, class T, class ValueAt>
OutT interpolateAlong(Axis<T> const& axis, T q, ValueAt valueAt, std::pair<InterpType, InterpType> methods,
                      OutT fill) {
  auto const& g = axis.points;
  auto const output = [](double2 z) { return fromParts<OutT>(z.x, z.y); };
  if (std::isnan(q)) return output({NAN, NAN});
  bool const inside = g.front() <= q && q <= g.back();
  InterpType const method = inside ? methods.first : methods.second;
  if (method == InterpType::FillValue && !inside) return fill;
  if (method != InterpType::Linear && method != InterpType::Nearest) return {};

  size_t const k = std::upper_bound(g.begin() + 1, g.end() - 1, q) - g.begin() - 1;
  double2 const a = partsOf<ValT>(valueAt(k)), b = partsOf<ValT>(valueAt(k + 1));
  if (method == InterpType::Nearest) return output(g[k + 1] - q > q - g[k] ? a : b);

  auto const blend = [&](auto t) {
    using Part = gpucommon::ComponentOf<ValT>;
    return double2{blendParts<Part>(a.x, b.x, t), blendParts<Part>(a.y, b.y, t)};
  };
  double2 const r = axis.colon ? blend(double{q} - g[k]) : blend((q - g[k]) * (1 / (g[k + 1] - g[k])));
  if (!std::isnan(r.x) && !std::isnan(r.y)) return output(r);
  return output(std::isinf(b.x) || std::isinf(b.y) ? a : std::isinf(a.x) || std::isinf(a.y) ? b : r);
}

// Random values, a few of which have an infinite or NaN part.
template <class T>
std::vector<T> valuesWithHoles(size_t count) {
  auto values = randomValues<T>(count);
  for (size_t i = 5; i < count; i += 97) values[i] = fromParts<T>(i % 3 == 0 ? NAN : INFINITY, 1);
  return values;
}

}  // namespace test
