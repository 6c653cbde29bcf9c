// Vectors of 3 and matrices of 3 by 3, modulo a number below 2^32. Kernels and constant expressions use them.

#pragma once

#include <cstdint>

#include "platform/device/qualifiers.hpp"

namespace gpucommon::rand {

struct Vector3 {
  unsigned at[3];
};

// Stored by columns.
struct Matrix3 {
  Vector3 columns[3];
};

// In [0, modulus), also for a negative value.
template <unsigned modulus>
VX_HOST_DEVICE constexpr unsigned intMod(std::int64_t value) {
  std::int64_t const remainder = value % modulus;
  return static_cast<unsigned>(remainder < 0 ? remainder + modulus : remainder);
}

// v = a * v
template <unsigned modulus>
VX_HOST_DEVICE constexpr void matVecProdInplace(Matrix3 const& a, Vector3& v) {
  Vector3 const old = v;
  for (int row = 0; row < 3; ++row) {
    // A product can fill 64 bits, so each is reduced before it is added.
    std::uint64_t sum = 0;
    for (int k = 0; k < 3; ++k) sum += std::uint64_t{a.columns[k].at[row]} * old.at[k] % modulus;
    v.at[row] = static_cast<unsigned>(sum % modulus);
  }
}

// b = a * b
template <unsigned modulus>
VX_HOST_DEVICE constexpr void matMatProdInplace(Matrix3 const a, Matrix3& b) {
  for (Vector3& column : b.columns) matVecProdInplace<modulus>(a, column);
}

template <unsigned modulus>
VX_HOST_DEVICE constexpr void matSquareInplace(Matrix3& a) {
  matMatProdInplace<modulus>(a, a);
}

template <unsigned modulus>
VX_HOST_DEVICE constexpr void matPowInplace(Matrix3& a, std::uint64_t exponent) {
  Matrix3 square = a;
  a = {{{{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}}};
  for (; exponent != 0; exponent /= 2) {
    if (exponent % 2 == 1) matMatProdInplace<modulus>(square, a);
    matSquareInplace<modulus>(square);
  }
}

}  // namespace gpucommon::rand
