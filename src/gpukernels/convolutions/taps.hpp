// Filter taps as kernels hold and apply them.

#pragma once

#include "gpukernels/filter/plain_arithmetic.hpp"

namespace gpuruntime::convolutioncommon {

// The type of a source file's constant symbol: taps of any one element type.
union alignas(16) FilterMemory {
  static constexpr std::size_t bytes = 20736;

  template <class T>
  VX_DEVICE T const* taps() const {
    if constexpr (std::is_same_v<T, float>) {
      return floats;
    } else if constexpr (std::is_same_v<T, double>) {
      return doubles;
    } else if constexpr (std::is_same_v<T, float2>) {
      return complexFloats;
    } else {
      return complexDoubles;
    }
  }

  float floats[bytes / sizeof(float)];
  double doubles[bytes / sizeof(double)];
  float2 complexFloats[bytes / sizeof(float2)];
  double2 complexDoubles[bytes / sizeof(double2)];
};

using gpucommon::plain::add;

// sum + a * b. A real term is fused with the sum. Of a complex one only a.x * b.y is fused, so the order of
// the factors shows in the result.
template <class T>
VX_DEVICE T addProduct(T sum, T a, T b) {
  if constexpr (gpucommon::isComplex<T>) {
    return add(sum, T{a.x * b.x - a.y * b.y, std::fma(a.x, b.y, a.y * b.x)});
  } else {
    return std::fma(a, b, sum);
  }
}

}  // namespace gpuruntime::convolutioncommon
