// Exact values of any type: the general road, for quotients, for slopes and biases and for the kinds that are
// not fixed-point. Only libfixedcore includes this.

#pragma once

#include <compare>

#include "platform/fixedcore/quantizer.hpp"

namespace FXPCORE {

// A finite double as mantissa * 2^exponent.
struct SplitDouble {
  static constexpr int kMantissaBits = 53;

  explicit SplitDouble(double value) {
    auto const bits = std::bit_cast<std::int64_t>(value);
    std::int64_t const hiddenBit = std::int64_t{1} << (kMantissaBits - 1);
    std::int64_t const biased = (bits >> (kMantissaBits - 1)) & 0x7FF;
    std::int64_t const sign = bits >> 63;
    mantissa = (((bits & (hiddenBit - 1)) | (biased ? hiddenBit : 0)) ^ sign) - sign;
    exponent = std::max<std::int64_t>(biased, 1) - 1075;
  }

  std::int64_t mantissa;
  std::int64_t exponent;
};

// mantissa * 2^exponent
struct Exact {
  static Exact of(double finite);
  // The real-world value in a slot. One that is not finite is an error.
  static Exact read(Number const& number, std::size_t slot);

  int sign() const { return sgn(mantissa); }
  // For double and float; ties go to even.
  template <class Real>
  Real nearest() const;

  BigInt mantissa;
  std::int64_t exponent = 0;
};

// A sum that would need more than a million bits is an error. Only a bias can lead to one.
Exact operator+(Exact const& a, Exact const& b);
Exact operator-(Exact const& a, Exact const& b);
Exact operator*(Exact const& a, Exact const& b);
std::strong_ordering operator<=>(Exact const& a, Exact const& b);

// What a number without stored integers keeps in a slot.
double readFloating(Number const& number, std::size_t slot);
// Whether a slot holds neither an infinity nor NaN.
bool isFinite(Number const& number, std::size_t slot);

// Writes real-world values into a number of any type.
class ExactWriter {
 public:
  explicit ExactWriter(Number& target) : target_(target), quantizer_(target) {}

  void store(std::size_t slot, double value);
  void store(std::size_t slot, Exact const& numerator, Exact const& denominator = {1});
  void reportEvents() const;

 private:
  void storeNonFinite(std::size_t slot, double value);
  void storeFloating(std::size_t slot, double value);
  void storeQuotient(std::size_t slot, Exact const& numerator, Exact const& denominator);

  Number& target_;
  Quantizer<BigInt> quantizer_;
  bool dividedByZero_ = false;
  bool mayOverflow_ = false;
  bool mayUnderflow_ = false;
};

}  // namespace FXPCORE
