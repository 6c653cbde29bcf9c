/*
 * Checks the four bundles that find minima and maxima of instants, stored as complex numbers with
 * the high part in the real and the low part in the imaginary component. Two of them reduce one
 * array along a dimension and also give positions, the other two compare two arrays element by
 * element. Random data is checked against NumPy; NaN, empty arrays, default dimensions and errors
 * against values written out by hand.
 */
#include <cmath>

#include "platform/foundation/format.hpp"
#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/python.hpp"

namespace {

using matrix::row;
using matrix::scalar;
using test::array;
using test::complexArray;
using test::sameArray;

class Datetime : public testing::Test {
 protected:
  runtime::Bundle min{"dtminext"};
  runtime::Bundle max{"dtmaxext"};
  runtime::Bundle min2{"dtmin2ext"};
  runtime::Bundle max2{"dtmax2ext"};
  // Values run down the columns: the first holds 4 + 0.5i and 3, the second 1 and 2.
  test::Array const square = complexArray({2, 2}, {4, 3, 1, 2}, {0.5, 0, 0, 0});
};

// Positions count from 1 along the reduced dimension.
void expectOutputs(runtime::Outputs const& outputs, test::ArrayRef extremes, test::ArrayRef positions) {
  EXPECT_TRUE(sameArray(outputs[0], extremes));
  EXPECT_TRUE(sameArray(outputs[1], positions));
}

// Few distinct values, so that there are ties in the high parts and in both. NumPy's order is the same as
// ours.
constexpr char kRandomInstants[] = R"(
  random = np.random.default_rng(1)
  a, b = random.integers(0, 3, (2, 7, 5, 1, 6)) + 1j * random.integers(1, 4, (2, 7, 5, 1, 6))
)";

TEST_F(Datetime, AlongEachDimensionAgreesWithNumPy) {
  test::Python py;
  py.run(kRandomInstants);
  auto const a = py.array("a");
  for (auto const& [bundle, name] : {std::pair{&min, "min"}, {&max, "max"}}) {
    // NumPy counts axes and positions from 0, so the axis is one less and each position one more;
    // adding 1.0 also makes the positions doubles. keepdims leaves the reduced dimension in place
    // with size 1. The third dimension has size 1 from the start, so reducing it must return the
    // input with every position 1.
    for (int dimension = 1; dimension <= 4; ++dimension) {
      std::string const call = name + ("(axis=" + std::to_string(dimension - 1) + ", keepdims=True)");
      SCOPED_TRACE(call);
      auto const extremes = py.array("a." + call);
      expectOutputs(bundle->call(2, {a, scalar(dimension)}), extremes, py.array("a.arg" + call + " + 1.0"));
      // Asking for the extremes alone must give the same values as asking for both outputs.
      EXPECT_TRUE(sameArray((*bundle)({a, scalar(dimension)}), extremes));
    }
  }
}

TEST_F(Datetime, NaNNeverWinsAlongADimension) {
  // The rows: NaN among numbers, NaN first, only NaN, and NaN low parts in a tie.
  test::Python py;
  py.run(R"(
    nan = np.nan
    a = np.array([[3, nan, 1, 1], [nan, 2, 5, nan], [nan, nan, nan, nan], [1, 1, 1, 1]], complex)
    a.imag = [[0, 0, 0.5, 0.25], [9, 0, 0, 9], [2, 1, 3, 0], [2, nan, 1, nan]]
  )");
  // The transposed array puts the same four rows into columns, so both directions expect the same
  // values and positions, shaped 1-by-4 or 4-by-1.
  for (int const dimension : {1, 2}) {
    auto const a = py.array(dimension == 1 ? "a.T" : "a");
    auto const dims = dimension == 1 ? test::Dims{1, 4} : test::Dims{4, 1};
    // In the first row 1 + 0.5i and 1 + 0.25i tie in the high part, and the lower low part wins at
    // position 4. The row of only NaN yields its first element whole, low part 2 included. In the
    // last row the NaN low parts are passed over, leaving 1 + 1i at position 3 as the minimum and
    // 1 + 2i at position 1 as the maximum.
    expectOutputs(min.call(2, {a, scalar(dimension)}), complexArray(dims, {1, 2, NAN, 1}, {0.25, 0, 2, 1}),
                  array(dims, {4, 2, 1, 3}));
    expectOutputs(max.call(2, {a, scalar(dimension)}), complexArray(dims, {3, 5, NAN, 1}, {0, 0, 2, 2}),
                  array(dims, {1, 3, 1, 1}));
  }
}

TEST_F(Datetime, ChoosesTheDimension) {
  // The first two results have low parts of zero, and so are real.
  expectOutputs(min.call(2, {square}), row({3.0, 1.0}), row({2.0, 1.0}));
  // A logical true is accepted as dimension 1, which is also the default for this array.
  expectOutputs(min.call(2, {square, scalar(true)}), row({3.0, 1.0}), row({2.0, 1.0}));
  // Without a dimension the first one whose size is not 1 is reduced, here the third. If all sizes
  // are 1, as below, the value itself comes back at position 1.
  expectOutputs(max.call(2, {complexArray({1, 1, 3}, {1, 3, 2}, {0, 1, 0})}), complexArray({1, 1}, {3}, {1}),
                scalar(2.0));
  auto const single = complexArray({1, 1}, {3}, {1});
  expectOutputs(min.call(2, {single}), single, scalar(1.0));
  // Past the last dimension every size is 1, so each element is its own extreme. The larger value
  // is the 2 to the power 48 that is still accepted; one more is refused in ErrorsAlongADimension.
  for (double const beyond : {3.0, 0x1p48}) {
    expectOutputs(max.call(2, {square, scalar(beyond)}), square, array({2, 2}, {1, 1, 1, 1}));
  }
}

TEST_F(Datetime, AReducedSizeOfZeroStaysZero) {
  auto const empty = complexArray({3, 0}, {}, {});
  // Reducing the rows turns 3-by-0 into 1-by-0. Reducing the second dimension, whose size is 0,
  // keeps 3-by-0, because there is nothing to choose an extreme from.
  expectOutputs(min.call(2, {empty, scalar(1)}), array({1, 0}), array({1, 0}));
  expectOutputs(max.call(2, {empty, scalar(2)}), array({3, 0}), array({3, 0}));
}

TEST_F(Datetime, ErrorsAlongADimension) {
  auto const sparse = matrix::adopt(qxCreateSparse(2, 2, 1, qxDOUBLE_CLASS, qxCOMPLEX));
  for (auto* const bundle : {&min, &max}) {
    // The input count is checked before the output count, and both before the input's type: the
    // third call passes a real number, which would be refused by itself.
    EXPECT_ERROR_ID(bundle->call(3, {}), "Vexor:legacy_two_part:minrhs");
    EXPECT_ERROR_ID(bundle->call(3, {square, square, square}), "Vexor:legacy_two_part:maxrhs");
    EXPECT_ERROR_ID(bundle->call(3, {scalar(1.0)}), "Vexor:legacy_two_part:maxlhs");
    EXPECT_ERROR_ID(bundle->call(1, {sparse}), "Vexor:datetime:xfnErrors:InvalidInput");
    // Along a dimension the input has to be a complex double; a real or a single one is refused.
    // The dimension 0 is wrong as well, which shows that the input is checked first.
    for (auto const& input : {scalar(1.0), complexArray<float>({1, 1}, {1}, {1})}) {
      EXPECT_ERROR_ID(bundle->call(1, {input, scalar(0)}), "Vexor:datetime:xfnErrors:InvalidInput");
    }
    // A logical false counts as 0 and fails, although true is taken as 1. Text, complex numbers,
    // cells and anything but one element are refused whatever they contain.
    for (auto const& dimension : {scalar(2.5), scalar(0.0), scalar(-1), scalar(false), scalar(INFINITY),
                                  scalar(NAN), scalar(0x1p48 + 1), row({1, 2}), array({0, 0}),
                                  matrix::text("2"), complexArray({1, 1}, {2}, {1}), test::cell({square})}) {
      EXPECT_ERROR_ID(bundle->call(1, {square, dimension}), "Vexor:datetime:dimensionMustBePositiveInteger");
    }
  }
}

TEST_F(Datetime, OfTwoArraysAgreesWithNumPy) {
  test::Python py;
  py.run(kRandomInstants);
  // A real operand acts as if its low parts were zero, and an operand of one element is compared
  // with each element of the other. fmin and fmax are used because they pass over NaN where the
  // other operand has a number.
  for (auto const& [a, b] : {std::pair<std::string, std::string>{"a", "b"},
                             {"a.real", "b"},
                             {"a", "b.real"},
                             {"np.array([1 + 2j])", "b"},
                             {"a", "np.array([1.0])"}}) {
    std::string const operands = fl::format("(%s, %s)", a.c_str(), b.c_str());
    SCOPED_TRACE(operands);
    EXPECT_TRUE(sameArray(min2({py.array(a), py.array(b)}), py.array("np.fmin" + operands)));
    EXPECT_TRUE(sameArray(max2({py.array(a), py.array(b)}), py.array("np.fmax" + operands)));
  }
}

TEST_F(Datetime, OfTwoArraysWithNaNRealAndEmptyResults) {
  auto const a = complexArray({1, 5}, {NAN, 3, NAN, 1, 1}, {1, 1, 1, NAN, 1});
  auto const b = complexArray({1, 5}, {3, NAN, NAN, 1, 1}, {2, 2, 2, 2, NAN});
  for (auto* const bundle : {&min2, &max2}) {
    // A number beats NaN in the high part from either side, and NaN against NaN keeps the first
    // operand. With equal high parts and a NaN low part on one side the first operand stays as
    // well: 1 + NaN i in the fourth column, 1 + 1i in the fifth. Minimum and maximum agree since
    // no column depends on the direction.
    EXPECT_TRUE(sameArray((*bundle)({a, b}), complexArray({1, 5}, {3, 3, NAN, 1, 1}, {2, 1, 1, NAN, 1})));
    EXPECT_TRUE(sameArray((*bundle)({scalar(1.0), array({0, 3})}), array({0, 3})));
    EXPECT_TRUE(sameArray((*bundle)({array({0, 3}), scalar(1.0)}), array({0, 3})));
  }
  // 5 and 5 + 0.25i tie in the high part, so the low part 0 wins, and a result whose low parts are
  // all zero comes back real.
  EXPECT_TRUE(sameArray(min2({scalar(5.0), complexArray({1, 1}, {5}, {0.25})}), scalar(5.0)));
  EXPECT_TRUE(sameArray(max2({row({1.0, 4.0}), row({2.0, 3.0})}), row({2.0, 4.0})));
}

TEST_F(Datetime, ErrorsOfTwoArrays) {
  for (auto* const bundle : {&min2, &max2}) {
    EXPECT_ERROR_ID(bundle->call(2, {square}), "Vexor:legacy_two_part:minrhs");
    EXPECT_ERROR_ID(bundle->call(2, {square, square, square}), "Vexor:legacy_two_part:maxrhs");
    EXPECT_ERROR_ID(bundle->call(2, {square, scalar(1)}), "Vexor:legacy_two_part:maxlhs");
    // Real doubles are fine here, unlike along a dimension, but single and sparse arrays are
    // refused on either side.
    for (auto const& invalid : {scalar(1.0f), test::sparse(scalar(1.0))}) {
      EXPECT_ERROR_ID(bundle->call(1, {invalid, square}), "Vexor:datetime:xfnErrors:InvalidInput");
      EXPECT_ERROR_ID(bundle->call(1, {square, invalid}), "Vexor:datetime:xfnErrors:InvalidInput");
    }
    // Only a one-element operand is expanded. A 2-by-3 array is not repeated along the fourth
    // dimension of {2, 3, 1, 2}; sizes have to match exactly.
    for (auto const& other : {array({3, 2}), array({2, 3, 1, 2})}) {
      EXPECT_ERROR_ID(bundle->call(1, {array({2, 3}), other}), "Vexor:datetime:InputSizeMismatch");
    }
  }
}

}  // namespace
