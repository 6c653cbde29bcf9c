// Values on their way into a number, from one type to another, and out again.

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/fixedcore/operands.hpp"

namespace FXPCORE {
namespace {

using Doubles = std::span<double const>;

// Stores the values in the slots first, first + step, and so on.
void quantize(Doubles values, Number& target, std::size_t first, std::size_t step) {
  // Other targets need exact arithmetic; the integer road below knows a power of two as the only
  // scale.
  if (!target.isBinaryPoint()) {
    ExactWriter writer(target);
    for (std::size_t i = 0; i < values.size(); ++i) writer.store(first + i * step, values[i]);
    return writer.reportEvents();
  }
  std::int64_t const exponent = target.getFixedExponent();
  // A mantissa moves up only for a value whose last place lies above the target's.
  double const unshifted = std::ldexp(1.0, std::clamp<std::int64_t>(exponent, -2000, 2000) + 52);
  // Below 2^(exponent + 52) the last of a double's 53 mantissa bits lies under the target's lowest
  // bit, so no mantissa moves up; for exponent -4 the limit is 2^48. Under -1074 even the smallest
  // subnormal would have to move up, so the limit alone would not do.
  bool const staysNarrow = exponent >= -1074 && std::ranges::none_of(values, [&](double value) {
                             return std::abs(value) >= unshifted;
                           });
  int const wordLength = target.getWordLength();
  int const mantissaBits = SplitDouble::kMantissaBits;
  // The narrow case holds a mantissa as it is; the wide one leaves room for moving it up by a
  // whole word and one bit more.
  withInteger(staysNarrow ? std::max(wordLength, mantissaBits) : wordLength + 1 + mantissaBits,
              [&]<class Int>() {
                Quantizer<Int> quantizer(target);
                Int mantissa;
                std::size_t slot = first;
                for (double const value : values) {
                  if (std::isfinite(value)) {
                    SplitDouble const split(value);
                    mantissa = split.mantissa;
                    quantizer.store(slot, mantissa, split.exponent - exponent);
                  } else {
                    // The sign picks the limit: 1 for Inf, -1 for -Inf and 0 for NaN, for which
                    // both comparisons are false.
                    quantizer.storeLimit(slot, (value > 0) - (value < 0));
                  }
                  slot += step;
                }
                quantizer.reportEvents();
              });
}

// Converts `count` elements. Imaginary parts that the target has no room for are dropped.
void convert(Number::ConstElement from, Number::Element to, std::size_t count) {
  Number const& source = from.number;
  Number& target = to.number;
  std::size_t const parts = target.getPartsPerElement();
  // Equal type and complexity need no arithmetic: the slots are copied as they are, with no
  // rounding and no events.
  if (source.getDataType() == target.getDataType() && source.isComplex() == target.isComplex())
    return SlotWriter(target).copy(to.index * parts, SlotReader(source), from.index * parts, count * parts);

  Operand const values(source);
  // Walks the target's parts, not the source's, which is what drops an imaginary part for a real
  // target. `work` gets the source's index and the target's slot.
  auto const forEachPart = [&](auto work) {
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t part = 0; part < parts; ++part)
        work(from.index + i, part, (to.index + i) * parts + part);
    }
  };
  if (!source.isBinaryPoint() || !target.isBinaryPoint()) {
    ExactWriter writer(target);
    forEachPart([&](std::size_t index, std::size_t part, std::size_t slot) {
      double const special = values.nonFinite(index, part);
      // An infinity or NaN has no exact form and goes to the writer as a double; 0 stands for a
      // finite value, and a NaN compares unequal to it.
      special != 0 ? writer.store(slot, special) : writer.store(slot, values.exact(index, part));
    });
    return writer.reportEvents();
  }
  // Widened before subtracting, since the difference of two int exponents may not fit an int. From
  // -4 to -2 the shift is -2, and two low bits are rounded off.
  std::int64_t const shift = std::int64_t{source.getFixedExponent()} - target.getFixedExponent();
  std::int64_t const bits = source.getWordLength() + effectiveLeftShift(shift, target);
  withInteger(std::max<std::int64_t>(bits, target.getWordLength()), [&]<class Int>() {
    Quantizer<Int> quantizer(target);
    Int value;
    forEachPart([&](std::size_t index, std::size_t part, std::size_t slot) {
      values.read(index, part, value);
      quantizer.store(slot, value, shift);
    });
    quantizer.reportEvents();
  });
}

// The target must have as many elements as the source. It is taken by value, filled and handed
// back.
Number converted(Number const& source, Number target) {
  convert({source, 0}, {target, 0}, source.getNumberOfElements());
  return target;
}

template <class Real>
Real realWorldValue(Number const& number, std::size_t slot) {
  if (!isFinite(number, slot)) return static_cast<Real>(readFloating(number, slot));
  return Exact::read(number, slot).nearest<Real>();
}

// Whether converting a stored integer and scaling it rounds only once.
template <class Real>
bool scalesExactly(Number const& number) {
  using Limits = std::numeric_limits<Real>;
  // A word of up to 64 bits fits Int128, and turning it into a Real rounds once. The exponent
  // limits keep the scale a normal finite power of two, so the product is exact unless it
  // overflows to infinity; other numbers go through Exact.
  return number.isBinaryPoint() && number.getWordLength() <= 64 &&
         number.getFixedExponent() >= Limits::min_exponent &&
         number.getFixedExponent() < Limits::max_exponent;
}

// Writes one value per slot, real and imaginary parts in turn. With a null destination it
// allocates the array with new[] and the caller owns it; until then `made` frees it if a read
// throws.
template <class Real>
Real* realWorldValues(Number const& number, Real* destination) {
  number.checkShape();
  std::size_t const count = slotCount(number);
  std::unique_ptr<Real[]> made(destination ? nullptr : new Real[count]);
  Real* const values = destination ? destination : made.get();
  if (scalesExactly<Real>(number)) {
    Real const scale = std::ldexp(Real{1}, number.getFixedExponent());
    SlotReader const slots(number);
    Int128 stored;
    for (std::size_t slot = 0; slot < count; ++slot) {
      slots.read(slot, stored);
      values[slot] = static_cast<Real>(stored) * scale;
    }
  } else {
    for (std::size_t slot = 0; slot < count; ++slot) values[slot] = realWorldValue<Real>(number, slot);
  }
  return destination ? destination : made.release();
}

}  // namespace

Number::Number(double value, fxpDataTypeProp const& type, Client& client, Rounding rounding,
               Overflow overflow)
    : Number(&value, type, client, 1, rounding, overflow, false) {}

Number::Number(double const* values, fxpDataTypeProp const& type, Client& client, std::size_t count,
               Rounding rounding, Overflow overflow, bool complex)
    : Number(count, 2, std::array<std::size_t, 2>{1, count}.data(), type, client, rounding, overflow,
             complex) {
  // Makes a row of `count` elements. Complex input alternates real and imaginary parts, so it must
  // hold 2 * count values.
  quantize({values, slotCount(*this)}, *this, 0, 1);
}

Number::Number(double const* real, double const* imag, fxpDataTypeProp const& type, Client& client,
               std::size_t count, Rounding rounding, Overflow overflow)
    : Number(count, 2, std::array<std::size_t, 2>{1, count}.data(), type, client, rounding, overflow, true) {
  // Real parts go to slots 0, 2, 4 and so on, imaginary parts to 1, 3, 5.
  quantize({real, count}, *this, 0, 2);
  quantize({imag, count}, *this, 1, 2);
}

// Takes shape, client and complexity from the source; type and modes are the caller's.
Number::Number(Number const& source, fxpDataTypeProp const& type, Rounding rounding, Overflow overflow)
    : Number(converted(source, {source.count_, source.getNDims(), source.getDims(), type, *source.client_,
                                rounding, overflow, source.complex_})) {}

void Number::setDataTypeComplexityReAllocateAndCopyData(fxpDataTypeProp const& type, bool complex) {
  *this = converted(*this, zeros(getShape(), type, complex));
}

void Number::Element::operator=(ConstElement source) const {
  // Refused even if the imaginary part is zero, since convert would drop it without a word. A
  // std::complex value is refused just for a nonzero one.
  if (source.number.isComplex() && number.isReal()) fail(number.getFxpClient(), Error::ComplexIntoReal());
  convert(source, *this, 1);
}

void Number::Element::operator=(Number const& scalar) const {
  if (!scalar.isScalar()) fail(number.getFxpClient(), Error::ArrayDimMustAgree());
  *this = scalar[0];
}

// Going through complex sets the imaginary part of a complex element to 0 instead of leaving the
// old one.
void Number::Element::operator=(double value) const { *this = std::complex<double>(value); }

void Number::Element::operator=(std::complex<double> value) const {
  if (value.imag() != 0 && number.isReal()) fail(number.getFxpClient(), Error::ComplexIntoReal());
  double const values[] = {value.real(), value.imag()};
  std::size_t const parts = number.getPartsPerElement();
  quantize({values, parts}, number, index * parts, 1);
}

// Gives the real part of the first element; the index check covers a number that has none.
double Number::getRWDoubleValue() const { return realWorldValue<double>(*this, checkedIndex(0)); }

double* Number::getAllRWDoubleValues(double* destination) const {
  return realWorldValues(*this, destination);
}

float* Number::getAllRWSingleValues(float* destination) const { return realWorldValues(*this, destination); }

double* Number::getAllSIDoubleValues(double* destination) const {
  // With the scaling stripped, the real-world values are the stored integers.
  return realWorldValues(stripScaling(), destination);
}

}  // namespace FXPCORE
