// Rounding and overflow: the one place where an exact integer result becomes a stored integer. Only
// libfixedcore includes this.

#pragma once

#include <algorithm>

#include "platform/fixedcore/integers.hpp"

namespace FXPCORE {

// Decides whether to add one to the floor of a value. `half` is the first bit that was dropped, and `rest`
// tells whether any later one was set.
class Rounder {
 public:
  explicit Rounder(fxpModeRounding_tag mode) {
    for (unsigned i = 0; i < 16; ++i) table_ |= decide(mode, i & 8, i & 4, i & 2, i & 1) << i;
  }

  bool roundsUp(bool negative, bool odd, bool half, bool rest) const {
    return (table_ >> (negative * 8 + odd * 4 + half * 2 + rest)) & 1;
  }

  // Divides by 2^count, which is at least 2. Answers whether the result is inexact.
  template <class Int>
  [[gnu::always_inline]] bool dropBits(Int& value, std::int64_t count) const {
    if constexpr (!kIsBig<Int>) count = std::min<std::int64_t>(count, 8 * sizeof(Int) - 2);
    bool const half = testBit(value, count - 1);
    bool const rest = anyBitBelow(value, count - 1);
    value >>= count;
    value += static_cast<unsigned>(roundsUp(value < 0, testBit(value, 0), half, rest));
    return half | rest;
  }

 private:
  static bool decide(fxpModeRounding_tag mode, bool negative, bool odd, bool half, bool rest) {
    switch (mode) {
      case FXP_ROUND_ZERO: return negative && (half || rest);
      case FXP_ROUND_NEAREST: return half;
      case FXP_ROUND_CEILING: return half || rest;
      case FXP_ROUND_ROUND: return half && (rest || !negative);
      case FXP_ROUND_CONVERGENT: return half && (rest || odd);
      default: return false;
    }
  }

  unsigned table_ = 0;  // a bit for each case, so that random data costs no mispredicted branches
};

// The range of a number's stored integers.
template <class Int>
struct WordRange {
  explicit WordRange(Number const& number)
      : mask((Int(1) << number.getWordLength()) - 1),
        max(mask >> (number.isSigned() ? 1 : 0)),
        min(max - mask) {}

  void wrap(Int& value) const {
    value -= min;
    value &= mask;
    value += min;
  }

  Int mask;
  Int max;
  Int min;
};

// Once an integer has moved up past the whole word, moving it further changes neither its sign nor the bits
// in the word. This is what keeps a huge exponent from costing time or memory.
inline std::int64_t effectiveLeftShift(std::int64_t shift, Number const& target) {
  return std::clamp<std::int64_t>(shift, 0, target.getWordLength() + 1);
}

// Writes results into a number, and gathers the events for its client.
template <class Int>
class Quantizer {
 public:
  explicit Quantizer(Number& target)
      : target_(target),
        slots_(target),
        range_(target),
        rounder_(target.getRoundMode()),
        saturates_(target.getOverflowMode() == FXP_OVERFLOW_SATURATE) {}

  // Stores value * 2^shift, and uses the value up.
  [[gnu::always_inline]] void store(std::size_t slot, Int& value, std::int64_t shift) {
    if (shift > 0) value <<= effectiveLeftShift(shift, target_);
    if (shift < 0) {
      bool const inexact = rounder_.dropBits(value, -shift);
      underflowed_ |= inexact & (value == 0);
    }
    fit(value);
    slots_.write(slot, value);
  }

  // Stores the end of the range that has this sign, or 0.
  void storeLimit(std::size_t slot, int sign) {
    slots_.write(slot, sign > 0 ? range_.max : sign < 0 ? range_.min : Int(0));
    hitMax_ |= sign > 0;
    hitMin_ |= sign < 0;
  }

  void reportEvents() const {
    FxpCoreClientInterface& client = target_.getFxpClient();
    if (client.isNullClient()) return;
    if (wrapped_) client.handleOverflowWrap();
    if (hitMin_) client.handleSaturationToMin();
    if (hitMax_) client.handleSaturationToMax();
    if (underflowed_) client.handleUnderflow();
  }

 private:
  [[gnu::always_inline]] void fit(Int& value) {
    bool const below = value < range_.min;
    bool const above = value > range_.max;
    if (kIsBig<Int> && !below && !above) return;
    if (saturates_) {
      hitMin_ |= below;
      hitMax_ |= above;
      value = below ? range_.min : value;
      value = above ? range_.max : value;
    } else {
      wrapped_ |= below | above;
      range_.wrap(value);
    }
  }

  Number const& target_;
  SlotWriter slots_;
  WordRange<Int> range_;
  Rounder rounder_;
  bool saturates_;
  bool wrapped_ = false;
  bool hitMin_ = false;
  bool hitMax_ = false;
  bool underflowed_ = false;
};

}  // namespace FXPCORE
