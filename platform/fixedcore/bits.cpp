// The operations that see a stored integer as a pattern of bits, whatever it stands for.

#include "platform/fixedcore/operands.hpp"

namespace FXPCORE {
namespace {

using std::size_t;

// An unsigned integer of one bit.
constexpr fxpDataTypeProp kBitType = {FXP_DT_FIXED, 0, 1, 0};

void requireStoredIntegers(Number const& number) {
  if (!number.hasStoredIntegers()) fail(number.getFxpClient(), Error::NotFixedPoint());
}

// Sets each slot of `target` to the like slot of `source`, changed by change(value, range, index, part) and
// wrapped to the target's word. The two may be one number. No value may have more than `bits` bits.
template <class Change>
void mapBits(Number const& source, Number& target, std::int64_t bits, Change change) {
  requireStoredIntegers(source);
  requireStoredIntegers(target);
  withInteger(bits, [&]<class Int>() {
    Operand const from(source);
    SlotWriter const to(target);
    // The range is the target's, so masks and wrapping follow the word that is written, not the
    // one that was read.
    WordRange<Int> const range(target);
    Int value;
    forEachSlot(target, [&](size_t index, size_t part, size_t slot) {
      from.read(index, part, value);
      change(value, range, index, part);
      // Lets a change leave bits outside the word: the complement of an unsigned 4-bit 5 is -6 and
      // is stored as 10.
      range.wrap(value);
      to.write(slot, value);
    });
  });
}

void copyWrapped(Number const& source, Number& target, std::int64_t bits) {
  mapBits(source, target, bits, [](auto&...) {});
}

// In place, for a change that moves bits up by no more than `room`.
template <class Change>
void changeBits(Number& number, std::int64_t room, Change change) {
  number.checkShape();
  mapBits(number, number, number.getWordLength() + room, change);
}

template <class Combine>
Number combineBits(Number const& a, Number const& b, Combine combine) {
  requireStoredIntegers(b);
  Number result = zeroResult(a, b, a.getDataType());
  Operand const right(b);
  // Works in the wider of the two words, then wraps to the type of a: with 8 and 16 bits the upper
  // half of b has no effect on the result.
  mapBits(a, result, std::max(a.getWordLength(), b.getWordLength()),
          [&]<class Int>(Int& value, auto&, size_t index, size_t part) {
            Int other;
            right.read(index, part, other);
            combine(value, other);
          });
  return result;
}

// Positions count from 1 at the lowest bit. The list has one entry for all elements or one for
// each; elementCount is that of the result, which can differ from the number's own.
void checkPositions(Number const& number, std::vector<int> const& positions, size_t elementCount) {
  if (positions.size() != 1 && positions.size() != elementCount)
    fail(number.getFxpClient(), Error::ArrayDimMustAgree());
  int const last = number.getWordLength();
  if (std::ranges::any_of(positions, [&](int position) { return position < 1 || position > last; }))
    fail(number.getFxpClient(), Error::InvalidBitPosition(last));
}

// The entry of a list that has one for all elements or one for each.
template <class T>
T entryFor(std::vector<T> const& list, size_t index) {
  return list[list.size() == 1 ? 0 : index];
}

// A shift by the whole word already moves every bit out, so a larger count changes nothing more.
// The cap also bounds the room that a left shift asks for.
unsigned withinWord(unsigned count, Number const& number) {
  return std::min<unsigned>(count, number.getWordLength());
}

void checkBase(Number const& number, int base) {
  requireStoredIntegers(number);
  if (base < 2 || base > 36) fail(number.getFxpClient(), Error::InvalidDigits(base));
}

}  // namespace

// ---- Whole words

void Number::copyDataIntoSIArray(void const* words, size_t count) {
  requireStoredIntegers(*this);
  checkShape();
  if (count != count_) fail(*client_, Error::ArrayDimMustAgree());
  // Nothing is read for an empty number, so `words` may then be null.
  if (count == 0) return;
  std::memmove(words_.data(), words, slotCount(*this) * getBytesPerPart());
  // Copied words may have bits set above the word length. Reading them at full storage width and
  // wrapping brings each into range: an unsigned 12-bit part held in two bytes turns 0xF123 into
  // 0x123.
  copyWrapped(*this, *this, 8 * getBytesPerPart());
}

// Copies the words untouched. Mode, sign and word length stay, so they keep their layout, and the
// exponent 0 makes each value equal its stored integer.
Number Number::stripScaling() const {
  Number result = *this;
  result.type_ = {type_.mode, type_.isSigned, type_.wordLength, 0};
  return result;
}

// Keeps the bits and lets the value change: a stored 3 with exponent 0 means 0.75 once the
// exponent is -2, and a signed 8-bit -1 becomes 255 when unsigned. A shorter word drops the upper
// bits.
Number Number::reinterpretCast(fxpDataTypeProp const& type) const {
  Number result = zeros(getShape(), type, complex_);
  copyWrapped(*this, result, std::max(getWordLength(), result.getWordLength()));
  return result;
}

// Every type setter ends here, so it keeps the stored integer and not the value. The assignment
// comes last; an error in the cast leaves the number as it was.
template <class Field>
void Number::setTypeField(Field fxpDataTypeProp::*field, Field value) {
  fxpDataTypeProp changed = type_;
  changed.*field = value;
  *this = reinterpretCast(changed);
}

// The type argument is spelled out because the field is an int and the value a bool, which would
// deduce two different types.
void Number::setIsSigned(bool isSigned) { setTypeField<int>(&fxpDataTypeProp::isSigned, isSigned); }
void Number::setWordLength(int wordLength) { setTypeField(&fxpDataTypeProp::wordLength, wordLength); }
void Number::setFixedExponent(int exponent) { setTypeField(&fxpDataTypeProp::fixedExponent, exponent); }
void Number::setBias(double bias) { setTypeField(&fxpDataTypeProp::bias, bias); }
void Number::setSlopeAdjustmentFactor(double factor) {
  setTypeField(&fxpDataTypeProp::slopeAdjustmentFactor, factor);
}

// ---- Digits

size_t Number::getDigitsPerPart(int base) const {
  checkBase(*this, base);
  // The mask is the largest pattern of the word, so its length is the width for all: 8 bits need 3
  // digits in base 10 (255) and 2 in base 16 (ff).
  return WordRange<BigInt>(*this).mask.get_str(base).size();
}

std::string Number::getSIArrayInBase(int base) const {
  checkShape();
  size_t const width = getDigitsPerPart(base);
  WordRange<BigInt> const range(*this);
  SlotReader const slots(*this);
  std::string text;
  BigInt pattern;
  forEachSlot(*this, [&](size_t, size_t part, size_t slot) {
    slots.read(slot, pattern);
    // Turns a negative integer into its pattern, so an 8-bit -1 prints as ff and no digit string
    // has a sign or exceeds the width.
    pattern &= range.mask;
    std::string const digits = pattern.get_str(base);
    text.append(width - digits.size(), '0').append(digits);
    text += !complex_ ? "   " : part == 0 ? " + " : " i   ";
  });
  return text;
}

void Number::setSIFromDigits(size_t index, std::string const& digits, int base) {
  checkBase(*this, base);
  BigInt value;
  // A NUL is refused first, so that digits behind it cannot be dropped unnoticed by a parser that
  // stops there.
  if (digits.find('\0') != digits.npos || value.set_str(digits, base) != 0)
    fail(*client_, Error::InvalidDigits(base));
  // Digits too large for the word wrap and are no error: 1ff in 8 bits is stored as ff. The real
  // part is written; an imaginary part keeps its value.
  WordRange<BigInt>(*this).wrap(value);
  SlotWriter(*this).write(checkedIndex(index) * getPartsPerElement(), value);
}

// ---- Logic

Number Number::arrayBitCmp(Number const& a) {
  Number result = a;
  changeBits(result, 0, [](auto& value, auto&...) { value = ~value; });
  return result;
}

Number Number::arrayBitAnd(Number const& a, Number const& b) {
  return combineBits(a, b, [](auto& x, auto const& y) { x &= y; });
}

Number Number::arrayBitOr(Number const& a, Number const& b) {
  return combineBits(a, b, [](auto& x, auto const& y) { x |= y; });
}

Number Number::arrayBitXor(Number const& a, Number const& b) {
  return combineBits(a, b, [](auto& x, auto const& y) { x ^= y; });
}

// ---- Single bits

Number Number::arrayBitGet(std::vector<int> const& positions) const {
  size_t const row[] = {1, positions.size()};
  Shape const own = getShape();
  // A scalar gives one bit for each position, as a row; any other number gives one bit for each
  // element.
  Number result = zeros(isScalar() ? Shape(row) : own, kBitType, complex_);
  checkPositions(*this, positions, result.count_);
  // The shift brings the wanted bit to the bottom, and wrapping to one bit removes the rest:
  // position 2 of 6 (110) gives 11, then 1.
  mapBits(*this, result, getWordLength(),
          [&](auto& value, auto&, size_t index, size_t) { value >>= entryFor(positions, index) - 1; });
  return result;
}

void Number::arrayBitSet(std::vector<int> const& positions) {
  arrayBitSet(positions, std::vector<bool>(positions.size(), true));
}

void Number::arrayBitSet(std::vector<int> const& positions, std::vector<bool> const& values) {
  if (values.size() != positions.size()) fail(*client_, Error::ArrayDimMustAgree());
  checkPositions(*this, positions, count_);
  changeBits(*this, 0, [&]<class Int>(Int& value, auto&, size_t index, size_t) {
    int const bit = entryFor(positions, index) - 1;
    // Flips the bit if it differs from the wanted value, so setting it twice does no harm.
    if (testBit(value, bit) != entryFor(values, index)) value ^= Int(1) << bit;
  });
}

// ---- Shifts

void Number::arrayBitRotateLeft(unsigned count) {
  unsigned const up = count % getWordLength();
  unsigned const down = getWordLength() - up;
  changeBits(*this, up, [&](auto& value, auto& range, auto...) {
    // Without the mask the sign bits of a negative value would come down into the low end. In 8
    // bits, 0x81 turned by 1 is 0x102 | 0x01, which wraps to 0x03.
    value &= range.mask;
    value = (value << up) | (value >> down);
  });
}

void Number::arrayBitRotateRight(unsigned count) {
  // Right by 3 in 8 bits is left by 5. A multiple of the word length gives the full length, which
  // the left rotation reduces to 0.
  arrayBitRotateLeft(getWordLength() - count % getWordLength());
}

void Number::arrayBitShiftLeftLogical(unsigned count) {
  count = withinWord(count, *this);
  changeBits(*this, count, [&](auto& value, auto&...) { value <<= count; });
}

void Number::arrayBitShiftRightLogical(unsigned count) {
  count = withinWord(count, *this);
  // Masking first makes zeros come in at the top: an 8-bit -8 is 0xF8 and becomes 0x7C, or 124.
  // The arithmetic shift gives -4.
  changeBits(*this, 0, [&](auto& value, auto& range, auto...) { value = (value & range.mask) >> count; });
}

void Number::arrayBitShiftRightArith(unsigned count) {
  count = withinWord(count, *this);
  changeBits(*this, 0, [&](auto& value, auto&...) { value >>= count; });
}

void Number::arrayBitShiftArith(int count) {
  // Negating as unsigned also works for INT_MIN, which has no positive int.
  if (count < 0) return arrayBitShiftRightArith(-static_cast<unsigned>(count));
  requireStoredIntegers(*this);
  // Reads the stored integer as a value times 2^count, then converts it back to exponent 0 under
  // the number's own modes. A signed 8-bit 100 shifted by 1 is 200, which saturates to 127 or
  // wraps to -56. Taking over just the words keeps the number's scaling.
  Number const scaled = reinterpretCast({FXP_DT_FIXED, type_.isSigned, type_.wordLength, count});
  words_ = Number(scaled, {FXP_DT_FIXED, type_.isSigned, type_.wordLength, 0}, rounding_, overflow_).words_;
}

}  // namespace FXPCORE
