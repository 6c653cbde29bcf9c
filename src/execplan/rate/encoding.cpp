/*
 * Decides which kind of rate a (period, offset) pair stands for, and writes such pairs as text.
 * typeOf holds the table of valid pairs, rateSpecTypeOf narrows it for rate specs, and the public
 * checks and classify build on these two. The special values are compared exactly, so a period
 * that rounding has moved off 0, -1 or -2 no longer matches its kind.
 */
#include "execplan/rate/encoding.hpp"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "execplan/features.hpp"
#include "platform/foundation/i18n.hpp"

namespace tsexec::execspec::rate {
namespace {

// Infinity equals its own floor, so it has to be ruled out separately.
bool isWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

std::optional<RateType> typeOf(double period, double offset) {
  using enum RateType;
  if (period == kVariablePeriod) {
    if (isWhole(offset) && offset >= 0) return ContinuousVariable;
  } else if (period == kEventPeriod) {
    if (offset == -1) return Triggered;
    if (offset == 0) return Inherited;
    if (offset == -kInfinity) return GenericAsync;
    if (isWhole(offset) && offset <= -2) return SpecificAsync;
  } else if (period == 0) {
    if (offset == 0) return Continuous;
    if (offset == 1) return ZOHContinuous;
  } else if (isDiscretePeriod(period)) {
    // The offset must be below the period: (0.1, 0.02) is valid, and (0.1, 0.1) falls through to
    // no type.
    if (offset >= 0 && offset < period) return PeriodicDiscrete;
  } else if (period == kInfinity) {
    // Asked at each call, so the type of (inf, 0) follows the flag's current state.
    bool const decoupled = TSFEAT_DecoupleConstantSampleTimeAndTunableParameters->isOn();
    if (offset == 0) return decoupled ? ModelWideEvent : Constant;
    if (offset == kInfinity) return Constant;
  }
  return std::nullopt;
}

std::optional<RateType> rateSpecTypeOf(double period, double offset) {
  using enum RateType;
  auto const type = typeOf(period, offset);
  // An empty type equals none of these, so an invalid pair is not refused here but passes on as
  // empty.
  bool const refused =
      type == Triggered || type == GenericAsync || type == SpecificAsync || type == ContinuousVariable;
  return refused ? std::nullopt : type;
}

std::string numberText(double value) {
  if (std::isnan(value)) return "nan";  // whatever its sign
  // The longest result has 23 characters, such as -1.234567890123456e-308, so the buffer suffices
  // and the error code is not needed.
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::general, 16).ptr};
}

}  // namespace

// The numbers are kept even when the type falls back. Scaling (1, 0.5) by 0.5 gives (0.5, 0.5),
// whose offset is no longer below the period, so its type is Inherited.
LegacyRateSpec LegacyRateSpec::classify(double period, double offset) {
  return {period, offset, rateSpecTypeOf(period, offset).value_or(RateType::Inherited)};
}

std::string toString(Encoding encoding, bool compact) {
  // (0.1, 0) becomes 0.1 in compact form, while (0.1, 0.05) stays [0.1, 0.05].
  if (compact && encoding.offset == 0) return numberText(encoding.period);
  return '[' + numberText(encoding.period) + ", " + numberText(encoding.offset) + ']';
}

std::u16string ConvertPeriodAndOffsetEncodingToVexorEvalString(double period, double offset) {
  return fl::i18n::to_ustring(toString({period, offset}, true));
}

bool legacy::isValidPeriodAndOffsetEncoding(double period, double offset, RateType* type) {
  auto const found = typeOf(period, offset);
  if (found && type) *type = *found;
  return found.has_value();
}

bool legacy::isValidPeriodAndOffsetEncodingForLegacyRateSpec(double period, double offset, RateType* type) {
  auto const found = rateSpecTypeOf(period, offset);
  if (found && type) *type = *found;
  return found.has_value();
}

bool legacy::isValidPeriodAndOffsetEncodingForLegacyRateSpec(double period, double offset,
                                                             LegacyRateSpec* spec) {
  auto const found = rateSpecTypeOf(period, offset);
  if (found && spec) *spec = {period, offset, *found};
  return found.has_value();
}

}  // namespace tsexec::execspec::rate
