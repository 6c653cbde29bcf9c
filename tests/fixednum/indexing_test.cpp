/*
 * Checks subscripted reading, assignment, growth, deletion and refusal on fixed-point arrays, with
 * NumPy as the reference in three dimensions. Assignments change the array passed in, so later
 * checks in a test build on earlier ones and their order matters. Results are compared after
 * conversion to double.
 */
#include "fixednum/number_utils.hpp"
#include "tests/fixednum/numbers.hpp"
#include "tests/support/python.hpp"

namespace test {
namespace {

using runtime::assign;
using runtime::colon;
using runtime::index;

TEST_F(FixedPoint, IndexesLikeNumPyInColumnOrder) {
  Python py;
  py.run("x = np.arange(24.0).reshape((2, 3, 4), order='F')");
  Array a = fi(py.array("x"), 100, 3);
  // Two subscripts on a 2x3x4 array fold the last two dimensions into 12 columns, so (2, 3) is
  // offset 1 + 2 * 2 = 5.
  EXPECT_VALUES(index(a, {num(2), num(3)}), py.array("x[1:, 2:, 0]"));
  EXPECT_VALUES(index(a, {row({24, 7})}), py.array("x.ravel('F')[[23, 6]]"));
  EXPECT_VALUES(index(a, {colon(), row({3, 1}), row({2, 4})}), py.array("x[:, [2, 0]][:, :, [1, 3]]"));
  assign(a, {num(1), colon(), num(2)}, matrix::row<std::int8_t>({-1, -2, -3}));
  assign(a, {num(3), num(1), num(1)}, fi(num(5), 8));
  assign(a, {colon(), num(2), colon()}, array({0, 0}));
  py.run("x[0, :, 1] = -1, -2, -3; x = np.pad(x, [(0, 1), (0, 0), (0, 0)]); x[2, 0, 0] = 5");
  EXPECT_VALUES(a, py.array("np.delete(x, 1, axis=1)"));
}

TEST_F(FixedPoint, AssignsInPlaceUnlessShared) {
  Array a = fi(row({1, 2}));
  auto const* const number = VCOSNumberUtils::getNumberFromQxArray(a.get());
  // Subscript 1.5 is cut to 1 and the value 3.6 rounds to 4, hence the 4 in the results below.
  assign(a, {num(1.5)}, num(3.6));
  EXPECT_EQ(VCOSNumberUtils::getNumberFromQxArray(a.get()), number);
  Array const copy(qxDuplicateArray(a.get()));
  assign(a, {num(2)}, complexArray({1, 1}, {5}, {6}));
  EXPECT_VALUES(a, complexArray({1, 2}, {4, 5}, {0, 6}));
  EXPECT_VALUES(copy, row({4, 2}));
}

TEST_F(FixedPoint, AssignsANumberIntoItself) {
  Array a = fi(row({1, 2}));
  // Source and target are one array: storing 1 in element 2 before reading the old 2 from it would
  // give 1, 1.
  assign(a, {row({2, 1})}, a);
  EXPECT_VALUES(a, row({2, 1}));
  assign(a, {row({4, 3})}, a);
  EXPECT_VALUES(a, row({2, 1, 1, 2}));
}

TEST_F(FixedPoint, AssignsIntoEmptyArrays) {
  Array plain = array({0, 0});
  assign(plain, {num(3)}, fi(num(5)));
  EXPECT_VALUES(plain, row({0, 0, 5}));
  Array empty = fi(array({0, 3}));
  assign(empty, {colon(), num(2)}, array({0, 0}));
  EXPECT_VALUES(empty, array({0, 2}));
}

TEST_F(FixedPoint, RefusesBadIndexing) {
  Array a = fi(row({10, 20}));
  for (double const k : {0.0, 3.0, -1e300}) EXPECT_FI_ERROR(index(a, {num(k)}), "SubsrefBadIndex");
  EXPECT_FI_ERROR(assign(a, {num(1)}, row({1, 2})), "IndexAssignElementCountMismatch");
  // An empty fixed-point value does not delete, as a plain 0x0 array does; it counts as zero
  // values for one element.
  EXPECT_FI_ERROR(assign(a, {num(1)}, fi(array({0, 0}))), "IndexAssignElementCountMismatch");
  EXPECT_FI_ERROR(assign(a, {row({1, 2})}, cell({num(1)})), "InvalidInputNotNumeric");
  Array plain = row({1, 2});
  EXPECT_FI_ERROR(assign(plain, {num(2)}, fi(num(1))), "InvalidFixedNumberInput");

  char const* const fields[] = {"type", "subs"};
  Array const chain(qxCreateStructMatrix(1, 2, 2, fields));
  qxSetField(chain.get(), 0, "type", text("()").release());
  qxSetField(chain.get(), 0, "subs", cell({num(1)}).release());
  EXPECT_FI_ERROR(call("subsasgn", {a, chain, num(8)}), "SubsrefBadIndex");
  EXPECT_FI_ERROR(call("subsref", {a, chain}), "SubsrefBadIndex");

  // A positive entry takes that old element, 0 gives a zero and -1 the first new value. So 3 lies
  // past the two old elements and -2 past the single new one.
  for (double const entry : {3.0, -2.0, 0.5})
    EXPECT_FI_ERROR(call("subsasgnandgrow", {a, num(entry), num(7)}), "SubsrefBadIndex");
  EXPECT_FI_ERROR(call("subsasgnandgrow", {a, num(1), text("a")}), "InvalidInputNotNumeric");
  EXPECT_VALUES(call("subsasgnandgrow", {a, row({1, 2, 0, -1}), num(7)}), row({10, 20, 0, 7}));
  // The successful call above leaves a without a usable number, so these two checks must come
  // last.
  EXPECT_FI_ERROR(call("double", {a}), "InvalidFixedNumberInput");
  EXPECT_FI_ERROR(getProperty(a, "WordLength"), "InvalidFixedNumberInput");
}

}  // namespace
}  // namespace test
