/*
 * Checks construction, the methods called by name, conversion to floating point, refusals, and
 * shape and display of fixed-point objects. Most tests build small arrays with fi, call a method
 * through the interpreter and compare the result as doubles, so a wrong scale shows up as a wrong
 * value. The tables pair a method name with its expected result, and the name is printed on
 * failure. The fixture keeps the module loaded while a test runs.
 */
#include <cmath>

#include "tests/fixednum/numbers.hpp"
#include "tests/support/console.hpp"

namespace test {
namespace {

TEST_F(FixedPoint, Constructs) {
  char const* const name = "fixed.BinaryScaling";
  EXPECT_VALUES(call(name), num(0));
  // With no type given, 3.7 saturates at the largest value of a signed 16-bit word with 15
  // fraction bits, 32767 / 32768.
  EXPECT_VALUES(call(name, {num(3.7)}), num(1 - 0x1p-15));
  // Floor takes 9.5 to 9, and wrapping into four signed bits gives 9 - 16 = -7.
  EXPECT_VALUES(call(name, {fi(num(9.5), 16, 1), num(1), num(4), num(0), text("floor"), text("wrap")}),
                num(-7));
  // The stored integer is 2^(900 + 60000), which still fits the widest word accepted; 65536 bits
  // are refused below.
  EXPECT_VALUES(fi(num(0x1p900), 65535, 60000), num(0x1p900));
  EXPECT_FI_ERROR(call(name, {num(1), num(1)}), "InvalidFiConstructorUse");
  EXPECT_FI_ERROR(fi(text("a")), "InvalidInputNotNumeric");
  EXPECT_FI_ERROR(fi(sparse(row({0, 1}))), "indexNotNumeric");
  EXPECT_FI_ERROR(fi(num(1), 8, 0, 2), "invalidConstructorSignedValue");
  EXPECT_FI_ERROR(fi(num(1), 65536), "InvalidWordLength");
  // The limits are exclusive on both sides: -2^31 is refused although a 32-bit int could hold it.
  for (double const fraction : {0.5, -0x1p31, 0x1p31, HUGE_VAL})
    EXPECT_FI_ERROR(fi(num(1), 8, fraction), "inputMustBeScalarInteger");
  EXPECT_FI_ERROR(call(name, {num(1), num(1), num(8), num(0), num(1)}), "InvalidInputNotString");
  EXPECT_FI_ERROR(call(name, {num(1), num(1), num(8), num(0), text("up")}), "InvalidRoundMode");
}

TEST_F(FixedPoint, EachMethodReachesItsOperation) {
  Array const a = fi(row({-3, 6}), 8);
  Array const two = fi(num(2), 8);
  // Bit operations see -3 as 11111101 in eight bits. A logical shift right by 2 gives 00111111 =
  // 63, an arithmetic one -1. Rotating left by 2 gives 11110111 = -9, and rotating right 01111111
  // = 127.
  std::pair<char const*, Array> const withTwo[] = {
      {"plus", row({-1, 8})},    {"minus", row({-5, 4})},      {"times", row({-6, 12})},
      {"bitand", row({0, 2})},   {"bitor", row({-1, 6})},      {"bitxor", row({-1, 4})},
      {"bitsra", row({-1, 1})},  {"bitsrl", row({63, 1})},     {"bitsll", row({-12, 24})},
      {"bitrol", row({-9, 24})}, {"bitror", row({127, -127})}, {"bitshift", row({-12, 24})}};
  for (auto const& [name, values] : withTwo) EXPECT_VALUES(call(name, {a, two}), values) << name;
  // The three flags are the answers for 1, 2 and 3 compared with 2.
  for (auto const& [name, less, same, more] : {std::tuple{"eq", false, true, false},
                                               {"ne", true, false, true},
                                               {"lt", true, false, false},
                                               {"gt", false, false, true},
                                               {"le", true, true, false},
                                               {"ge", false, true, true}})
    EXPECT_SAME(call(name, {fi(row({1, 2, 3})), two}), matrix::row({less, same, more})) << name;
  std::pair<char const*, Array> const alone[] = {{"bitcmp", row({2, -7})},
                                                 {"getmsb", row({1, 0})},
                                                 {"getlsb", row({1, 0})},
                                                 {"imag", row({0, 0})},
                                                 {"transpose", array({2, 1}, {-3, 6})}};
  for (auto const& [name, values] : alone) EXPECT_VALUES(call(name, {a}), values) << name;

  EXPECT_SAME(call("single", {a}), matrix::row({-3.f, 6.f}));
  EXPECT_VALUES(call("stripscaling", {fi(num(1.5), 8, 2)}), num(6));
  EXPECT_VALUES(call("real", {fi(complexArray({1, 2}, {1, 2}, {3, 4}))}), row({1, 2}));
  // The plain 1000 first saturates to 127 in the type of a. Then -3 + 127 = 124 fits, while 6 +
  // 127 saturates at 127 again.
  EXPECT_VALUES(call("plus", {a, num(1000)}), row({124, 127}));
  EXPECT_VALUES(call("divide", {a, two, num(1), num(8), num(1)}), row({-1.5, 3}));
  // The bits stay and only their reading changes: 11111101 is 253 unsigned, and one fraction bit
  // makes it 126.5.
  EXPECT_VALUES(call("reinterpretcast", {a, num(0), num(8), num(1)}), row({126.5, 3}));
  EXPECT_VALUES(call("bitget", {two, row({1, 2})}), row({0, 1}));
  // Bit positions count from 1 at the low end. Setting bit 1 of 2 gives 3, and clearing bit 2
  // gives 0.
  EXPECT_VALUES(call("bitset", {two, row({1, 2}), row({1, 0})}), row({3, 0}));
  EXPECT_VALUES(call("ctranspose", {fi(complexArray({1, 2}, {1, 2}, {3, 4}))}),
                complexArray({2, 1}, {1, 2}, {-3, -4}));
}

// The stored integers -1, -3 and 1, scaled so far down that a double or a single has little or no room left.
TEST_F(FixedPoint, ConversionsThatUnderflowKeepTheSign) {
  struct Case {
    char const* name;
    double exponent;
    std::vector<double> expected;
  };
  // Ties go to even. At exponent -1075 the integer -1 is half the smallest double and becomes
  // -0.0, while -3 is one and a half of them and becomes two, -2^-1073. For a single at -151, -3
  // is three quarters of the smallest step and rounds up to one.
  Case const cases[] = {{"double", -1100, {-0.0, -0.0, 0.0}},
                        {"double", -1075, {-0.0, -0x1p-1073, 0.0}},
                        {"double", -1074, {-0x1p-1074, -0x3p-1074, 0x1p-1074}},
                        {"single", -1100, {-0.0, -0.0, 0.0}},
                        {"single", -150, {-0.0, -0x1p-148, 0.0}},
                        {"single", -151, {-0.0, -0x1p-149, 0.0}}};
  for (Case const& c : cases) {
    Array a = fi(row({-1, -3, 1}), 8);
    setProperty(a, "FixedExponent", num(c.exponent));
    Array const converted = call(c.name, {a});
    std::vector<double> values;
    if (c.name == std::string_view("single")) {
      for (float const value : test::values<float>(converted)) values.push_back(value);
    } else {
      values = test::values(converted);
    }
    ASSERT_EQ(values.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(values[i], c.expected[i]) << c.name << ' ' << c.exponent << ' ' << i;
      // The comparison above takes -0.0 and 0.0 as equal, so the sign needs its own check.
      EXPECT_EQ(std::signbit(values[i]), std::signbit(c.expected[i]))
          << c.name << ' ' << c.exponent << ' ' << i;
    }
  }
}

TEST_F(FixedPoint, MethodsRefuseBadInputs) {
  Array const a = fi(row({1, 2}));
  Array const longer = fi(row({1, 2, 3}));
  for (char const* const name : {"plus", "lt"}) EXPECT_FI_ERROR(call(name, {a, longer}), "DimAgree");
  EXPECT_FI_ERROR(call("bitget", {a, row({1, 2, 3})}), "DimAgree");
  // The array has two elements. A lone 2 is refused although the count matches, and so is -1 by
  // -2, whose product is 2; the last product does not fit 64 bits.
  for (Array const& sizes : {row({2, 2}), num(2), row({-1, -2}), row({0x1p63, 0x1p63, 2})})
    EXPECT_FI_ERROR(call("reshape", {a, sizes}), "DimAgree");
  EXPECT_FI_ERROR(call("divide", {a, a, num(1), num(8), num(-0x1p31)}), "inputMustBeScalarInteger");
  EXPECT_FI_ERROR(call("size", {a, num(1), num(1)}), "tooManyInputs");
  EXPECT_FI_ERROR(runtime::callFunction("size", 2, {a, num(1)}), "tooManyOutputs");
  // The fixed-point operand has to come first; a plain number is accepted as the second.
  EXPECT_FI_ERROR(call("plus", {num(2), a}), "invalidSyntax");
  EXPECT_FI_ERROR(call("bitand", {a, fi(num(1), 8)}), "mismatchedNumericTypes");
  EXPECT_FI_ERROR(call("bitset", {a, row({1, 2}), num(1)}), "argSizeMismatch");
  EXPECT_FI_ERROR(call("getlsb", {fi(complexArray({1, 1}, {1}, {1}))}), "unsupportedComplexArguments");
  EXPECT_FI_ERROR(call("size", {a, num(1.5)}), "DimensionMustBePositiveInteger");
  EXPECT_ERROR_ID(call("bitsll", {a, num(-1)}), "fixed:bitsxx:invalidShiftVal");
  EXPECT_ERROR_ID(call("bitshift", {a, num(2.5)}), "fixed:bitsxx:invalidShiftValBitshift");
  EXPECT_ERROR_ID(call("bitget", {a, num(17)}), "FixedPointCore:number:InvalidBitPosition");
  EXPECT_ERROR_ID(call("reshapeImpl", {a, row({2, 1})}), "Vexor:class:accessDenied");
}

TEST_F(FixedPoint, ShapeAndDisplay) {
  Array const a = call("reshape", {fi(array({24, 1})), row({2, 3, 4})});
  EXPECT_SAME(call("size", {a}), row({2, 3, 4}));
  EXPECT_SAME(call("size", {a, num(1e300)}), num(1));
  // With fewer outputs than dimensions the last one takes the product of the rest, 3 * 4 = 12.
  EXPECT_SAME(runtime::callFunction("size", 2, {a})[1], num(12));
  EXPECT_SAME(call("ndims", {a}), num(3));
  EXPECT_SAME(call("numberofelements", {a}), num(24));
  auto const truths = [](ArrayRef number) {
    std::string names;
    for (std::string const name : {"iscolumn", "isrow", "isscalar", "isvector", "isempty", "isfixed",
                                   "isboolean", "isreal", "isnumeric"}) {
      if (qxIsLogicalScalarTrue(call(name, {number}).get())) names += name.substr(2) + " ";
    }
    return names;
  };
  EXPECT_EQ(truths(a), "fixed real numeric ");
  EXPECT_EQ(truths(fi(array({0, 1}))), "column vector empty fixed real numeric ");
  EXPECT_EQ(truths(fi(row({1, 2}))), "row vector fixed real numeric ");
  EXPECT_EQ(truths(fi(complexArray({1, 1}, {1}, {1}))), "column row scalar vector fixed numeric ");
  ConsoleCapture console;
  // Values are given column by column, so the first row shown is 1, -3.5.
  runtime::callFunction("disp", 0, {fi(array({2, 2}, {1, 2, -3.5, 4}), 8, 1)});
  EXPECT_EQ(console.takeOutput(),
            "      1   -3.5\n      2      4\n\n          DataTypeMode: Fixed-point: binary point scaling\n"
            "            Signedness: Signed\n            WordLength: 8\n        FractionLength: 1\n");
}

}  // namespace
}  // namespace test
