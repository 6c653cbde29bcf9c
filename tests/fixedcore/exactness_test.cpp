/*
 * Tests fixed-point arithmetic bit by bit against results that a Python script computes, and
 * against a few values worked out by hand. checkCases turns the script's text into operands and an
 * expected number, lets evaluate pick the operation by name, and compares data types and stored
 * bytes. The hand-made tests build their operands with row and look at them through doubles. All
 * numbers report to the one global client, whose log of events goes on from test to test until it
 * is cleared.
 */
#include <climits>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/engine/report.hpp"
#include "platform/fixedcore/number.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/python.hpp"

namespace {

using FXPCORE::Number;

// Writes down each event as a word, so that a test can compare kinds and order as one string.
// Errors are logged and then thrown.
struct RecordingClient final : FxpCoreClientInterface {
  void handleOverflowWrap() override { events += "wrap "; }
  void handleSaturationToMin() override { events += "min "; }
  void handleSaturationToMax() override { events += "max "; }
  void handleUnderflow() override { events += "underflow "; }
  void handleDivisionByZero() override { events += "zero "; }
  void handleScaledDoublePotentialOverflow() override { events += "potential "; }
  fxpProdHardware const* getProductionHardware() const override { return nullptr; }
  // Lifts the limit to what TheLongestWord needs: 65535 bits are accepted and 65536 raise
  // InvalidWordLength.
  void initMaxSupportedWordLength() override { maxSupportedWordLength_ = 65535; }
  // Nothing is held back here, so an error surfaces in the very expression that caused it.
  void receiveFatalError_HoldOrThrow(tssvDiagnosticImpl*& error) override {
    receiveFatalErrorAlwaysThrow(error);
  }
  void receiveFatalErrorAlwaysThrow(tssvDiagnosticImpl*& error) override {
    events += "error ";
    tssvThrowIExceptionFromDiagnostic(error, nullptr);
  }
  // The caller owns the copy. It starts with the events logged so far, and later ones are kept
  // apart.
  FxpCoreClientInterface* clone() override { return new RecordingClient(*this); }

  std::string events;
} client;

// A signed type whose value is the stored integer times 2^exponent: type(16, -2) counts in
// quarters.
fxpDataTypeProp type(int wordLength, int exponent = 0) { return {FXP_DT_FIXED, 1, wordLength, exponent}; }

// Complex values come as pairs of real and imaginary part, so the shift by the flag halves the
// element count: {3, -4} is one element.
Number row(std::vector<double> const& values, fxpDataTypeProp const& type,
           fxpModeOverflow_tag overflow = FXP_OVERFLOW_SATURATE, bool complex = false) {
  return {values.data(), type, client, values.size() >> complex, FXP_ROUND_FLOOR, overflow, complex};
}

using Doubles = std::vector<double>;

Doubles doubles(Number const& number) {
  Doubles values(number.getNumberOfElements() * number.getPartsPerElement());
  number.getAllRWDoubleValues(values.data());
  return values;
}

// Reads one real row: first the type, then the element count, then the stored integers as
// hexadecimal digits. Going through digits keeps words of any length exact, which doubles could
// not. With a count of 0 no digits follow.
Number readNumber(std::istream& in, int rounding, int overflow) {
  fxpDataTypeProp type;
  std::size_t dims[] = {1, 0};
  in >> type.isSigned >> type.wordLength >> type.fixedExponent >> type.slopeAdjustmentFactor >> type.bias >>
      dims[1];
  Number number(dims[1], 2, dims, type, client, Number::Rounding(rounding), Number::Overflow(overflow),
                false);
  std::string digits;
  for (std::size_t i = 0; i < dims[1] && in >> digits; ++i) number.setSIFromDigits(i, digits, 16);
  return number;
}

// Takes a by value because the shifts and the setting of a bit change it in place. For convert,
// double and divide, b gives the type of the result; only count matters for get, set and shift.
Number evaluate(std::string const& name, Number a, Number const& b, int count) {
  static std::map<std::string, Number (*)(Number const&, Number const&)> const binary = {
      {"plus", Number::arrayPlus},  {"minus", Number::arrayMinus}, {"times", Number::arrayTimes},
      {"and", Number::arrayBitAnd}, {"or", Number::arrayBitOr},    {"xor", Number::arrayBitXor}};
  static std::map<std::string, void (Number::*)(Number const&, bool*) const> const comparisons = {
      {"eq", &Number::arrayIsEqual},
      {"ne", &Number::arrayIsNotEqual},
      {"lt", &Number::arrayIsLessThan},
      {"gt", &Number::arrayIsGreaterThan},
      {"le", &Number::arrayIsLessThanOrEqualTo},
      {"ge", &Number::arrayIsGreaterThanOrEqualTo}};
  // These are looked up last and with at(), so a misspelt operation throws and cannot pass
  // unnoticed.
  static std::map<std::string, void (Number::*)(unsigned)> const shifts = {
      {"sll", &Number::arrayBitShiftLeftLogical},
      {"srl", &Number::arrayBitShiftRightLogical},
      {"sra", &Number::arrayBitShiftRightArith},
      {"rol", &Number::arrayBitRotateLeft},
      {"ror", &Number::arrayBitRotateRight}};

  if (binary.contains(name)) return binary.at(name)(a, b);
  if (comparisons.contains(name)) {
    // The comparison writes its bools straight into the storage of an unsigned 1-bit number, so
    // its result can be checked like any other.
    Number flags = a.zeros(a.getShape(), {FXP_DT_FIXED, 0, 1, 0}, false);
    (a.*comparisons.at(name))(b, static_cast<bool*>(flags.getSIArray()));
    return flags;
  }
  if (name == "convert") return {a, b.getDataType(), a.getRoundMode(), a.getOverflowMode()};
  // Like convert, but the values take the way through double, which tests the constructor from
  // doubles.
  if (name == "double") {
    return {doubles(a).data(), b.getDataType(),     client, a.getNumberOfElements(),
            a.getRoundMode(),  a.getOverflowMode(), false};
  }
  if (name == "divide") return Number::arrayDivide(a, b, b.getDataType());
  if (name == "cmp") return Number::arrayBitCmp(a);
  if (name == "get") return a.arrayBitGet({count});
  if (name == "set") {
    a.arrayBitSet({count});
  } else if (name == "shift") {
    a.arrayBitShiftArith(count);
  } else {
    (a.*shifts.at(name))(count);
  }
  return a;
}

void checkCases(std::string const& generator) {
  test::Python py;
  py.setText("path", test::sourcePath("tests/fixedcore/reference.py"));
  py.run("exec(open(path).read())");
  std::istringstream in(py.text("'\\n'.join(" + generator + "())"));
  std::string name;
  int line = 0;
  for (int rounding, overflow, count; in >> name >> rounding >> overflow >> count; ++line) {
    Number const a = readNumber(in, rounding, overflow);
    Number const b = readNumber(in, rounding, overflow);
    Number const expected = readNumber(in, rounding, overflow);
    Number const result = evaluate(name, a, b, count);
    // The types must agree first, since the byte count is taken from expected and would mean
    // nothing for a result of another width.
    ASSERT_TRUE(result.getDataType() == expected.getDataType() &&
                std::memcmp(result.getSIArray(), expected.getSIArray(),
                            expected.getNumberOfElements() * expected.getBytesPerPart()) == 0)
        << name << " in case " << line << ", with " << a.getWordLength() << " and " << b.getWordLength()
        << " bits";
  }
  // A value that cannot be parsed also ends the loop, but then the stream is not at its end. The
  // count catches a generator that yields little or nothing.
  EXPECT_TRUE(in.eof() && line > 1000);
}

TEST(Exactness, AllValuesOfShortWords) { checkCases("exhaustive"); }

TEST(Exactness, RandomValuesOfLongWords) { checkCases("sampled"); }

TEST(Exactness, TheLongestWord) {
  // One is stored as 2^65530, which leaves room up to 16 for the sums below.
  Number const one = row({1}, type(65535, -65530));
  Number const third = Number::divide(one, row({3}, type(8)), one.getDataType());
  EXPECT_EQ(doubles(third), Doubles{1.0 / 3});
  // 2^65530 leaves remainder 1 when divided by 3, and floor drops it. Three thirds are therefore
  // one stored unit short, and stripScaling shows that unit as -1.
  EXPECT_EQ((third + third + third - one).stripScaling().getRWDoubleValue(), -1);
  EXPECT_ERROR_ID(row({1}, type(65536)), "FixedPointCore:number:InvalidWordLength");
}

TEST(Exactness, ExtremeExponents) {
  Number const five = row({5}, type(100));
  // Only the exponent is exchanged and the stored 5 stays, which gives numbers far outside the
  // range of double.
  Number const tiny = five.reinterpretCast(type(100, INT_MIN));
  Number const huge = five.reinterpretCast(type(100, INT_MAX));
  // The exact result lies just below 5, so floor gives 4; a tiny operand dropped too early would
  // leave 5.
  EXPECT_EQ(doubles(five - tiny), Doubles{4});
  // The result is far below the range of 100 signed bits and saturates at -2^99.
  EXPECT_EQ(doubles(five - huge), Doubles{-0x1p99});
  EXPECT_EQ(doubles(five * tiny), Doubles{0});
  EXPECT_EQ(doubles(huge), Doubles{INFINITY});
  EXPECT_EQ(doubles(Number::divide(five, tiny, type(8))), Doubles{127});
  // 2^(2^31) / 3 is 0x55...55 and a third.
  Number const three = row({3}, type(8)).reinterpretCast(type(8, INT_MIN));
  EXPECT_EQ(doubles(Number::divide(row({1}, type(8), FXP_OVERFLOW_WRAP), three, type(8))), Doubles{0x55});
}

TEST(Number, ComplexArithmetic) {
  auto const complex = [](double re, double im) {
    return row({re, im}, type(16, -2), FXP_OVERFLOW_SATURATE, true);
  };
  Number const two = row({2}, type(16));
  EXPECT_EQ(doubles(complex(1, 2) * complex(3, -4)), (Doubles{11, 2}));
  EXPECT_EQ(doubles(two * complex(3, -4)), (Doubles{6, -8}));
  EXPECT_EQ(doubles(complex(3, -4) * two), (Doubles{6, -8}));
  // A real operand counts as having imaginary part 0, so that part becomes 0 - (-4) = 4.
  EXPECT_EQ(doubles(two - complex(3, -4)), (Doubles{-1, 4}));
  EXPECT_EQ(doubles(Number::divide(complex(11, 2), complex(3, -4), type(8))), (Doubles{1, 2}));
}

TEST(Number, TellsItsClientOfEventsAndErrors) {
  client.events.clear();
  // NaN becomes 0 without an event. Infinity saturates to 127, -300 to -128, and 0.25 underflows
  // to 0.
  EXPECT_EQ(doubles(row({NAN, INFINITY, -300, 0.25}, type(8))), (Doubles{0, 127, -128, 0}));
  // Wrapping keeps the low 8 bits: 300 - 256 = 44.
  EXPECT_EQ(doubles(row({300}, type(8), FXP_OVERFLOW_WRAP)), Doubles{44});
  EXPECT_EQ(doubles(Number::divide(row({0}, type(8)), row({0}, type(8)), type(8))), Doubles{0});
  // A scaled double keeps its value. It only reports that 300.5 would not fit in 8 bits with
  // exponent -1, which end at 63.5.
  EXPECT_EQ(doubles(row({300.5}, {FXP_DT_SCALED_DOUBLE, 1, 8, -1})), Doubles{300.5});
  EXPECT_ERROR_ID(row({1, 2}, type(8)) + row({1, 2, 3}, type(8)), "FixedPointCore:number:ArrayDimMustAgree");
  // The log has min before max although infinity came first in the array, so the order within one
  // conversion is not that of the elements.
  EXPECT_EQ(client.events, "min max underflow wrap zero potential error ");
}

}  // namespace
