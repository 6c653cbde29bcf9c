// What the element-wise operations of two numbers share. Only libfixedcore includes this.

#pragma once

#include "platform/fixedcore/checks.hpp"
#include "platform/fixedcore/exact.hpp"

namespace FXPCORE {

// A number as one side of an operation: a scalar repeats, and a real number has imaginary parts of zero.
// Part 0 is the real one.
class Operand {
 public:
  explicit Operand(Number const& number)
      : number_(number),
        slots_(number),
        parts_(number.getPartsPerElement()),
        step_(number.isScalar() ? 0 : parts_) {}

  template <class Int>
  [[gnu::always_inline]] void read(std::size_t index, std::size_t part, Int& storedInteger) const {
    if (part < parts_) {
      slots_.read(index * step_ + part, storedInteger);
    } else {
      storedInteger = 0;
    }
  }

  Exact exact(std::size_t index, std::size_t part) const {
    return part < parts_ ? Exact::read(number_, index * step_ + part) : Exact{};
  }

  // The value if it is an infinity or NaN, and otherwise 0.
  double nonFinite(std::size_t index, std::size_t part) const {
    std::size_t const slot = index * step_ + part;
    return part < parts_ && !isFinite(number_, slot) ? readFloating(number_, slot) : 0;
  }

 private:
  Number const& number_;
  SlotReader slots_;
  std::size_t parts_;
  std::size_t step_;
};

// The operand whose shape the result has.
inline Number const& shapeGiver(Number const& a, Number const& b) {
  if (!a.isSameSize(b) && !a.isScalar() && !b.isScalar()) fail(a.getFxpClient(), Error::ArrayDimMustAgree());
  return a.isScalar() && !b.isScalar() ? b : a;
}

inline Number zeroResult(Number const& a, Number const& b, fxpDataTypeProp const& type) {
  return a.zeros(shapeGiver(a, b).getShape(), type, a.isComplex() || b.isComplex());
}

// Calls work(index, part, slot) for each slot of the number.
template <class Work>
[[gnu::always_inline]] inline void forEachSlot(Number const& number, Work&& work) {
  std::size_t const partBits = number.isComplex();
  for (std::size_t slot = 0, end = slotCount(number); slot < end; ++slot)
    work(slot >> partBits, slot & partBits, slot);
}

// The shifts that bring the stored integers of two binary-point numbers to one exponent. A gap is narrowed
// to where b lies wholly above a's word, or below a quarter of its last place: no wider one changes a
// comparison, or a sum in a's type.
struct Alignment {
  Alignment(Number const& a, Number const& b) {
    std::int64_t const gap = std::int64_t{b.getFixedExponent()} - a.getFixedExponent();
    aShift = std::clamp<std::int64_t>(-gap, 0, b.getWordLength() + 2);
    bShift = effectiveLeftShift(gap, a);
    bits = std::max(a.getWordLength() + aShift, b.getWordLength() + bShift) + 1;
  }

  template <class Int>
  void apply(Int& a, Int& b) const {
    if (aShift) a <<= aShift;
    if (bShift) b <<= bShift;
  }

  std::int64_t aShift;
  std::int64_t bShift;
  std::int64_t bits;  // of the sum
};

}  // namespace FXPCORE
