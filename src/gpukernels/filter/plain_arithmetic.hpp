// Arithmetic on FloatTypes by the textbook formulas, with no special care for infinities: for inner loops.

#pragma once

#include <cmath>

#include "gpukernels/util/traits.hpp"

namespace gpucommon::plain {

template <class T>
VX_DEVICE T add(T a, T b) {
  if constexpr (isComplex<T>) {
    return {a.x + b.x, a.y + b.y};
  } else {
    return a + b;
  }
}

template <class T>
VX_DEVICE T subtract(T a, T b) {
  if constexpr (isComplex<T>) {
    return {a.x - b.x, a.y - b.y};
  } else {
    return a - b;
  }
}

template <class T>
VX_DEVICE T multiply(T a, T b) {
  if constexpr (isComplex<T>) {
    return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
  } else {
    return a * b;
  }
}

// a * b + c, which for a real type is rounded once.
template <class T>
VX_DEVICE T multiplyAdd(T a, T b, T c) {
  if constexpr (isComplex<T>) {
    return add(multiply(a, b), c);
  } else {
    return std::fma(a, b, c);
  }
}

}  // namespace gpucommon::plain
