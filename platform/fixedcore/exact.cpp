/*
 * Computes with real-world values as an integer mantissa times a power of two, so that nothing is
 * rounded before a result is stored. Values come in from doubles or from slots, whose content is
 * multiplied by the slope and then shifted by the bias. ExactWriter goes the other way: it takes a
 * fraction, removes the target's bias and slope, and divides so that one rounding, in the
 * quantizer or in nearest(), comes out as it would for the exact quotient. Its event flags gather
 * over the slots written and reach the client only in reportEvents(), which belongs after the last
 * store.
 */
#include "platform/fixedcore/exact.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/report.hpp"
#include "platform/fixedcore/checks.hpp"

namespace FXPCORE {
namespace {

constexpr std::int64_t kWidestGap = 1 << 20;

// The magnitude lies below 2 to this power, and not below half of that.
std::int64_t topExponent(Exact const& value) { return value.exponent + bitLength(value.mantissa); }

Exact slopeOf(Number const& number) {
  return Exact::of(number.getSlopeAdjustmentFactor()) * Exact{1, number.getFixedExponent()};
}

// n * 2^shift / d, for positive n and d, cut off toward zero and with its lowest bit set if it is inexact.
// Beyond the lowest `keptBits`, the result only tells whether any higher bit is set.
BigInt stickyQuotient(BigInt n, BigInt d, std::int64_t shift, std::int64_t keptBits) {
  if (shift < 0) {
    // Once d has moved by the bit length of n it exceeds n, and the quotient is 0 with a
    // remainder. A longer shift would only cost memory.
    d <<= std::min(-shift, bitLength(n));
  } else if (shift <= bitLength(d) + keptBits) {
    n <<= shift;
  } else {
    // Working modulo d * 2^keptBits keeps the remainder and the low quotient bits, and the added
    // modulus sets the bit above them. For n = 1, d = 3, shift = 7 and 4 kept bits, 128 % 48 + 48
    // = 80 gives 26, which is 16 plus the low bits of 42; the remainder makes it 27.
    BigInt const modulus = d << keptBits;
    BigInt power;
    mpz_powm_ui(power.get_mpz_t(), BigInt(2).get_mpz_t(), shift, modulus.get_mpz_t());
    n = n * power % modulus + modulus;
  }
  mpz_tdiv_qr(n.get_mpz_t(), d.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  if (d != 0) n |= 1;
  return n;
}

// The quotient in units of 2^exponent, good for any rounding that drops at least its two lowest bits.
Exact divide(Exact const& n, Exact const& d, std::int64_t exponent, std::int64_t keptBits) {
  if (n.sign() == 0) return {};
  std::int64_t const shift = n.exponent - d.exponent - exponent;
  return {stickyQuotient(abs(n.mantissa), abs(d.mantissa), shift, keptBits) * (n.sign() * d.sign()),
          exponent};
}

}  // namespace

Exact Exact::of(double finite) {
  // Zero of either sign must leave here: its mantissa has 64 trailing zeros, too many for the
  // shift below. 6.0 becomes 3 * 2^1.
  if (finite == 0) return {};
  SplitDouble const split(finite);
  int const zeros = std::countr_zero(static_cast<std::uint64_t>(split.mantissa));
  return {split.mantissa >> zeros, split.exponent + zeros};
}

Exact Exact::read(Number const& number, std::size_t slot) {
  if (!isFinite(number, slot)) fail(number.getFxpClient(), Error::NotFinite());
  Exact stored;
  if (number.hasStoredIntegers()) {
    SlotReader(number).read(slot, stored.mantissa);
  } else {
    stored = of(readFloating(number, slot));
  }
  return stored * slopeOf(number) + of(number.getBias());
}

template <class Real>
Real Exact::nearest() const {
  using Limits = std::numeric_limits<Real>;
  if (sign() == 0) return 0;
  std::int64_t const top = topExponent(*this);
  if (top > Limits::max_exponent) return sign() * Limits::infinity();
  // The exponent of the lowest bit that Real can keep at this magnitude; min_exponent stops it at
  // the last subnormal bit. For 2^53 + 1 as a double, top is 54 and last is 1, so one bit goes and
  // the tie falls to 2^53.
  std::int64_t const last =
      std::max(std::max<std::int64_t>(top, Limits::min_exponent) - Limits::digits, exponent);
  BigInt kept = mantissa;
  if (last > exponent) Rounder(FXP_ROUND_CONVERGENT).dropBits(kept, last - exponent);
  // A negative value too small for Real rounds to -0, as any IEEE conversion does.
  Real const magnitude = std::ldexp(static_cast<Real>(std::abs(kept.get_si())), static_cast<int>(last));
  return sign() < 0 ? -magnitude : magnitude;
}

template double Exact::nearest() const;
template float Exact::nearest() const;

Exact operator+(Exact const& a, Exact const& b) {
  if (a.sign() == 0) return b;
  if (b.sign() == 0) return a;
  if (a.exponent < b.exponent) return b + a;
  std::int64_t const gap = a.exponent - b.exponent;
  if (gap > kWidestGap) tssv::throwError(Error::ScalingTooWide());
  return {(a.mantissa << gap) + b.mantissa, b.exponent};
}

Exact operator-(Exact const& a, Exact const& b) { return a + Exact{-b.mantissa, b.exponent}; }

Exact operator*(Exact const& a, Exact const& b) { return {a.mantissa * b.mantissa, a.exponent + b.exponent}; }

std::strong_ordering operator<=>(Exact const& a, Exact const& b) {
  if (a.sign() != b.sign() || a.sign() == 0) return a.sign() <=> b.sign();
  // Different top exponents decide without any shifting, so far-apart values cannot hit the gap
  // limit of the subtraction. For -8 and -3 the lead is 4 - 2, turned by the sign into "less".
  std::int64_t const lead = topExponent(a) - topExponent(b);
  return lead != 0 ? lead * a.sign() <=> 0 : (a - b).sign() <=> 0;
}

double readFloating(Number const& number, std::size_t slot) {
  SlotReader const slots(number);
  return number.isSingle() ? slots.load<float>(slot) : slots.load<double>(slot);
}

bool isFinite(Number const& number, std::size_t slot) {
  return number.hasStoredIntegers() || std::isfinite(readFloating(number, slot));
}

void ExactWriter::store(std::size_t slot, double value) {
  std::isfinite(value) ? store(slot, Exact::of(value)) : storeNonFinite(slot, value);
}

void ExactWriter::store(std::size_t slot, Exact const& numerator, Exact const& denominator) {
  if (denominator.sign() == 0) {
    dividedByZero_ = true;
    // For 0/0 this is 0 * infinity, a NaN, which a target with stored integers takes as the value
    // zero.
    return storeNonFinite(slot, numerator.sign() * std::numeric_limits<double>::infinity());
  }
  if (target_.isBoolean()) return SlotWriter(target_).store(slot, numerator.sign() != 0);
  // Solves value = slope * stored + bias for the stored number without dividing yet. For 5/2 with
  // slope 0.5 and bias 1 that is (5 - 2) / (2 * 0.5) = 3.
  storeQuotient(slot, numerator - Exact::of(target_.getBias()) * denominator, denominator * slopeOf(target_));
}

void ExactWriter::storeNonFinite(std::size_t slot, double value) {
  if (!target_.hasStoredIntegers()) return storeFloating(slot, value);
  if (std::isnan(value)) return store(slot, Exact{});
  quantizer_.storeLimit(slot, value > 0 || target_.isBoolean() ? 1 : -1);
}

void ExactWriter::storeFloating(std::size_t slot, double value) {
  SlotWriter const slots(target_);
  target_.isSingle() ? slots.store(slot, static_cast<float>(value)) : slots.store(slot, value);
  if (!target_.isScaledDouble()) return;
  double const end = std::ldexp(1.0, target_.getWordLength() - target_.isSigned());
  // The value is already free of slope and bias, so it is compared with the range of the stored
  // integer: -32768 up to but not including 32768 for 16 signed bits. NaN sets neither flag.
  mayOverflow_ |= value >= end || value < (target_.isSigned() ? -end : 0);
  mayUnderflow_ |= value != 0 && std::abs(value) < 1;
}

void ExactWriter::storeQuotient(std::size_t slot, Exact const& numerator, Exact const& denominator) {
  constexpr int kGuardBits = 2;
  if (target_.isFixed()) {
    // The quotient is counted in quarters of a stored integer. 38/15 gives 10, made 11 by the
    // remainder, so it is not mistaken for the tie at 2.5. Bits above the word matter only as a
    // sign of overflow.
    Exact quotient = divide(numerator, denominator, -kGuardBits, target_.getWordLength() + 1 + kGuardBits);
    return quantizer_.store(slot, quotient.mantissa, -kGuardBits);
  }
  constexpr int kDigits = SplitDouble::kMantissaBits + kGuardBits;
  // This unit gives the quotient 55 or 56 bits, so none is lost at the top and at least two are
  // left for nearest() to drop. Singles are rounded straight to float, since going through double
  // would round twice.
  std::int64_t const exponent = topExponent(numerator) - topExponent(denominator) - kDigits;
  Exact const quotient = divide(numerator, denominator, exponent, kDigits + 1);
  storeFloating(slot, target_.isSingle() ? quotient.nearest<float>() : quotient.nearest<double>());
}

void ExactWriter::reportEvents() const {
  quantizer_.reportEvents();
  FxpCoreClientInterface& client = target_.getFxpClient();
  if (client.isNullClient()) return;
  if (dividedByZero_) client.handleDivisionByZero();
  if (mayOverflow_) client.handleScaledDoublePotentialOverflow();
  if (mayUnderflow_) client.handleScaledDoublePotentialUnderflow();
}

}  // namespace FXPCORE
