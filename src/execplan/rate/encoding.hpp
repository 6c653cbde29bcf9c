// Sample times as pairs (period, offset), which is how the engine's older parts speak of them.

#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/foundation/export.hpp"

namespace tsexec::execspec::rate {

// Sample times of different kinds sort in this order.
enum class RateType : std::int32_t {
  Triggered,
  Continuous,
  ZOHContinuous,
  PeriodicDiscrete,
  Constant,
  GenericAsync,
  ContinuousVariable,
  SpecificAsync,
  Composite,
  Union,
  Inherited,
  ModelWideEvent,
};

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kEventPeriod = -1;  // of triggered, asynchronous and inherited rates
inline constexpr double kVariablePeriod = -2;

inline bool isDiscretePeriod(double period) { return period > 0 && period < kInfinity; }

struct Encoding {
  double period;
  double offset;
};

struct VX_EXPORT LegacyRateSpec {
  // The type is Inherited if a rate spec cannot hold the pair.
  static LegacyRateSpec classify(double period, double offset);

  // Scales the period, but not the offset.
  LegacyRateSpec operator*(double factor) const { return classify(period * factor, offset); }

  double period;
  double offset;
  RateType rateType;
};

// "[period, offset]" with 16 significant digits; if `compact`, just the period where the offset is 0.
VX_EXPORT std::string toString(Encoding encoding, bool compact);

// The compact text, which the interpreter can evaluate.
VX_EXPORT std::u16string ConvertPeriodAndOffsetEncodingToVexorEvalString(double period, double offset);

namespace legacy {

// These write their last argument, which may be null, only when they answer true.
VX_EXPORT bool isValidPeriodAndOffsetEncoding(double period, double offset, RateType* type);
// A rate spec cannot be triggered, asynchronous or continuous-variable.
VX_EXPORT bool isValidPeriodAndOffsetEncodingForLegacyRateSpec(double period, double offset, RateType* type);
VX_EXPORT bool isValidPeriodAndOffsetEncodingForLegacyRateSpec(double period, double offset,
                                                               LegacyRateSpec* spec);

}  // namespace legacy
}  // namespace tsexec::execspec::rate
