#include "execplan/sampletime/legacy/arithmetic.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

namespace tsexec::execspec::sampletime::legacy {
namespace {

struct Fraction {
  std::uint32_t numerator;
  std::uint32_t denominator;
};

// The whole part of a finite value, modulo 2^32. A plain cast is undefined beyond the integer's range.
std::uint32_t wrappedWholePart(double value) {
  if (std::abs(value) >= 0x1p32) value = std::fmod(value, 0x1p32);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

// The convergents wrap at 32 bits on purpose: a term too large for them makes the error grow, which ends the
// expansion, and that is where the tolerance of AlmostEqual comes from.
Fraction approximate(double x) {
  if (x == 0 || !std::isfinite(x)) return {0, 1};
  double const tolerance = std::max(x, 1.0) * 0x1p-52;
  double previousError = std::numeric_limits<double>::infinity();
  Fraction previous{1, 0};
  Fraction beforePrevious{0, 1};
  for (double remainder = x;; remainder = 1 / remainder) {
    std::uint32_t const term = wrappedWholePart(remainder);
    Fraction const next{term * previous.numerator + beforePrevious.numerator,
                        term * previous.denominator + beforePrevious.denominator};
    if (next.denominator == 0) return previous;
    double const error = std::abs(x - static_cast<double>(next.numerator) / next.denominator);
    if (error > previousError) return previous;
    remainder -= term;
    if (remainder == 0 || error <= tolerance) return next;
    beforePrevious = std::exchange(previous, next);
    previousError = error;
  }
}

}  // namespace

void GetRAT(double x, unsigned* numerator, unsigned* denominator) {
  Fraction const fraction = approximate(x);
  *numerator = fraction.numerator;
  *denominator = fraction.denominator;
}

bool AlmostEqual(double a, double b) {
  if (a == b) return true;
  if (a * b <= 0 || !std::isfinite(a) || !std::isfinite(b)) return false;
  double const ratio = a / b;
  // Nothing this far from 1 is approximated by 1, but for ratios such as 2^32 + 1, whose numerator wraps.
  if (std::abs(ratio - 1) > 0x1p-20) return false;
  Fraction const fraction = approximate(ratio);
  return fraction.numerator == fraction.denominator;
}

double commonDivisor(double a, double b) {
  auto const [smaller, larger] = std::minmax(a, b);
  if (smaller == 0 || AlmostEqual(smaller, larger)) return smaller;
  return smaller / approximate(larger / smaller).denominator;
}

double ComputeBaseRate(int count, double* values) {
  if (count < 1) return 0;
  double* const end = values + count;
  if (std::find(values, end, 0.0) != end) return 0;
  std::sort(values, std::partition(values, end, [](double value) { return !std::isnan(value); }));
  return std::accumulate(values + 1, end, values[0], commonDivisor);
}

}  // namespace tsexec::execspec::sampletime::legacy
