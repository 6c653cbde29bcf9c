// Sums, products, quotients and comparisons. Binary-point operands are worked on as plain integers; all
// others, and all quotients, take the general road of exact.hpp.

#include "platform/fixedcore/operands.hpp"

namespace FXPCORE {
namespace {

using std::size_t;

bool areBinaryPoint(Number const& a, Number const& b) { return a.isBinaryPoint() && b.isBinaryPoint(); }

// One element with both parts read up front, since each part of a complex product or quotient
// draws on both.
struct ExactComplex {
  ExactComplex(Operand const& operand, size_t index)
      : re(operand.exact(index, 0)), im(operand.exact(index, 1)) {}
  Exact const& operator[](size_t part) const { return part == 0 ? re : im; }

  Exact re;
  Exact im;
};

// A value left undivided, so that a quotient reaches the writer without an earlier rounding. Sums,
// differences and products name no denominator and get 1.
struct Fraction {
  Exact numerator;
  Exact denominator = {1};
};

// formula(x, y, part) gives one part of a result.
using Formula = Fraction (*)(ExactComplex const&, ExactComplex const&, size_t);

// Runs the formula for each part of each result element. The caller chooses the type; events go
// out after the last slot is stored.
Number evaluate(Number const& a, Number const& b, fxpDataTypeProp const& type, Formula formula) {
  Number result = zeroResult(a, b, type);
  Operand const left(a), right(b);
  ExactWriter writer(result);
  forEachSlot(result, [&](size_t index, size_t part, size_t slot) {
    Fraction const value = formula({left, index}, {right, index}, part);
    writer.store(slot, value.numerator, value.denominator);
  });
  writer.reportEvents();
  return result;
}

Fraction exactSum(ExactComplex const& x, ExactComplex const& y, size_t part) { return {x[part] + y[part]}; }

Fraction exactDifference(ExactComplex const& x, ExactComplex const& y, size_t part) {
  return {x[part] - y[part]};
}

Fraction exactProduct(ExactComplex const& x, ExactComplex const& y, size_t part) {
  return {part == 0 ? x.re * y.re - x.im * y.im : x.im * y.re + x.re * y.im};
}

Fraction exactQuotient(ExactComplex const& x, ExactComplex const& y, size_t part) {
  // Divides each part directly. The formula below would multiply the numerator by y.re as well, so
  // 5 / 0 would arrive as 0 / 0.
  if (y.im.sign() == 0) return {x[part], y.re};
  // Widened by the conjugate of y: (1 + 2i) / (3 + 4i) gives 11/25 and 2/25.
  return {part == 0 ? x.re * y.re + x.im * y.im : x.im * y.re - x.re * y.im, y.re * y.re + y.im * y.im};
}

Number binaryPointSum(Number const& a, Number const& b, bool subtract) {
  Number result = zeroResult(a, b, a.getDataType());
  withInteger(Alignment(a, b).bits, [&]<class Int>() {
    Alignment const alignment(a, b);
    Operand const left(a), right(b);
    Quantizer<Int> quantizer(result);
    Int x, y;
    forEachSlot(result, [&](size_t index, size_t part, size_t slot) {
      left.read(index, part, x);
      right.read(index, part, y);
      alignment.apply(x, y);
      subtract ? x -= y : x += y;
      // The result has a's exponent, so the move up by aShift is undone: with exponents -2 and -4
      // the sum counts in steps of 2^-4 and goes down 2 bits.
      quantizer.store(slot, x, -alignment.aShift);
    });
    quantizer.reportEvents();
  });
  return result;
}

Number binaryPointProduct(Number const& a, Number const& b) {
  Number result = zeroResult(a, b, a.getDataType());
  // The raw product has the exponent of a plus that of b and the result has that of a, which
  // leaves b's: with -3 the product goes down 3 bits.
  std::int64_t const shift = b.getFixedExponent();
  // A product needs the bits of both words. The 1 is for the second product of a complex result,
  // the last term for a move up.
  withInteger(a.getWordLength() + b.getWordLength() + 1 + effectiveLeftShift(shift, a), [&]<class Int>() {
    Operand const left(a), right(b);
    Quantizer<Int> quantizer(result);
    bool const bothComplex = a.isComplex() && b.isComplex();
    // With a complex left operand the mask hands it the part, and the right one gives its real
    // part; with a real left operand the part goes to the right one.
    size_t const leftPartMask = a.isComplex();
    Int x, y, product;
    forEachSlot(result, [&](size_t index, size_t part, size_t slot) {
      size_t const leftPart = part & leftPartMask;
      left.read(index, leftPart, x);
      right.read(index, part - leftPart, y);
      product = x * y;
      // The second product: im * im is taken off the real part, re * im is added to the imaginary
      // part.
      if (bothComplex) {
        left.read(index, 1 - part, x);
        right.read(index, 1, y);
        part == 0 ? product -= x* y : product += x * y;
      }
      quantizer.store(slot, product, shift);
    });
    quantizer.reportEvents();
  });
  return result;
}

// Sets each result to whether `holds` is true of the first `parts` parts.
void compare(Number const& a, Number const& b, size_t parts, bool (*holds)(std::partial_ordering),
             bool* results) {
  size_t const count = shapeGiver(a, b).getNumberOfElements();
  Operand const left(a), right(b);
  auto const fill = [&](auto order) {
    for (size_t i = 0; i < count; ++i) results[i] = holds(order(i, 0)) && (parts == 1 || holds(order(i, 1)));
  };
  if (!areBinaryPoint(a, b)) {
    return fill([&](size_t index, size_t part) -> std::partial_ordering {
      double const x = left.nonFinite(index, part);
      double const y = right.nonFinite(index, part);
      // A finite operand counts as 0 here, which orders it correctly against either infinity. A
      // NaN is unordered, so equality and all four orderings come out false.
      if (x != 0 || y != 0) return x <=> y;
      return left.exact(index, part) <=> right.exact(index, part);
    });
  }
  Alignment const alignment(a, b);
  withInteger(alignment.bits, [&]<class Int>() {
    Int x, y;
    fill([&](size_t index, size_t part) {
      left.read(index, part, x);
      right.read(index, part, y);
      alignment.apply(x, y);
      // Needs no <=> from Int: for 5 and 3 this is true <=> false, which is greater; equal values
      // give false <=> false.
      return (x > y) <=> (x < y);
    });
  });
}

}  // namespace

Number Number::arrayPlus(Number const& a, Number const& b) {
  return areBinaryPoint(a, b) ? binaryPointSum(a, b, false) : evaluate(a, b, a.type_, exactSum);
}

Number Number::arrayMinus(Number const& a, Number const& b) {
  return areBinaryPoint(a, b) ? binaryPointSum(a, b, true) : evaluate(a, b, a.type_, exactDifference);
}

Number Number::arrayTimes(Number const& a, Number const& b) {
  return areBinaryPoint(a, b) ? binaryPointProduct(a, b) : evaluate(a, b, a.type_, exactProduct);
}

Number Number::arrayDivide(Number const& a, Number const& b, fxpDataTypeProp const& type) {
  // The one operation here whose result type the caller gives; the others take a's.
  return evaluate(a, b, type, exactQuotient);
}

void Number::arrayIsEqual(Number const& b, bool* results) const {
  compare(*this, b, complex_ || b.complex_ ? 2 : 1, std::is_eq, results);
}

void Number::arrayIsNotEqual(Number const& b, bool* results) const {
  // Asking compare for "not equal" would demand that both parts differ, and 1 + 2i would pass as
  // equal to 1 + 3i. Negating also makes a NaN unequal to everything.
  arrayIsEqual(b, results);
  for (bool& result : std::span(results, shapeGiver(*this, b).count_)) result = !result;
}

void Number::arrayIsLessThan(Number const& b, bool* results) const {
  // The orderings look at real parts alone, so 1 + 9i is less than 2.
  compare(*this, b, 1, std::is_lt, results);
}

void Number::arrayIsGreaterThan(Number const& b, bool* results) const {
  compare(*this, b, 1, std::is_gt, results);
}

void Number::arrayIsLessThanOrEqualTo(Number const& b, bool* results) const {
  compare(*this, b, 1, std::is_lteq, results);
}

void Number::arrayIsGreaterThanOrEqualTo(Number const& b, bool* results) const {
  compare(*this, b, 1, std::is_gteq, results);
}

}  // namespace FXPCORE
