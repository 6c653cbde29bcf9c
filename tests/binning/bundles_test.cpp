// Arguments, shapes and errors of the two bundles.

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"

namespace {

using matrix::row;
using matrix::scalar;
using test::array;
using test::sameArray;

class Binning : public testing::Test {
 protected:
  runtime::Bundle discretize{"discretizeext"};
  runtime::Bundle histcounts{"histcountsext"};
  test::Array const x = row({0.0, 1.0, 2.0});
  test::Array const edges = row({0.0, 1.0, 2.0});
  // Bins include their left edge, so 1 falls in bin 2. The last bin also includes its right edge,
  // which keeps 2 in it.
  test::Array const leftClosed = row({1.0, 2.0, 2.0});
};

TEST_F(Binning, ArgumentCounts) {
  EXPECT_ERROR_ID(discretize.call(2, {x}), "Vexor:maxlhs");
  EXPECT_ERROR_ID(discretize({x, edges, x, x}), "Vexor:maxrhs");
  EXPECT_ERROR_ID(discretize({x}), "Vexor:minrhs");
  // Asking for no outputs still yields the first one.
  EXPECT_TRUE(sameArray(discretize.call(0, {x, edges})[0], leftClosed));

  EXPECT_ERROR_ID(histcounts.call(3, {x}), "Vexor:maxlhs");
  // Text is refused as data too, so this also fixes the order: the argument count is checked
  // before the classes.
  EXPECT_ERROR_ID(histcounts({matrix::text("a"), edges, x}), "Vexor:maxrhs");
  EXPECT_ERROR_ID(histcounts({x}), "Vexor:minrhs");
  EXPECT_TRUE(sameArray(histcounts.call(0, {x, edges})[0], row({1.0, 2.0})));
}

TEST_F(Binning, UnusableEdgesAreErrors) {
  for (auto const& tooFew : {array({0, 0}), scalar(1.0), scalar(1)}) {
    EXPECT_ERROR_ID(discretize({x, tooFew}), "Vexor:discretize:TooFewEdges");
    EXPECT_ERROR_ID(histcounts({x, tooFew}), "Vexor:histcounts:TooFewEdges");
    // Empty data does not excuse unusable edges here, whereas discretize accepts them, as
    // EmptyDataKeepsItsShape shows.
    EXPECT_ERROR_ID(histcounts({array({0, 3}), tooFew}), "Vexor:histcounts:TooFewEdges");
  }
  EXPECT_ERROR_ID(discretize({x, test::sparse(edges)}), "Vexor:discretize:SparseEdges");
  for (auto const& invalid :
       {test::sparse(edges), matrix::text("abc"), row({false, true}), test::cell({x, x})}) {
    EXPECT_ERROR_ID(histcounts({x, invalid}), "Vexor:histcounts:InvalidEdges");
  }
}

TEST_F(Binning, EmptyDataKeepsItsShape) {
  auto const empty = array<float>({0, 3});
  // With no elements to place, discretize does not reject edges that it could not use otherwise,
  // not even a cell.
  for (auto const& anyEdges : {row({0.0, 1.0}), array({0, 0}), test::sparse(edges), test::cell({x})}) {
    EXPECT_TRUE(sameArray(discretize({empty, anyEdges}), array({0, 3})));
  }
  auto const outputs = histcounts.call(2, {empty, edges});
  // Three edges make two bins, so the counts are a row of two zeros whatever the data's shape.
  EXPECT_TRUE(sameArray(outputs[0], array({1, 2})));
  EXPECT_TRUE(sameArray(outputs[1], array({0, 3})));
}

TEST_F(Binning, ShapesOfEdgesAndImaginaryPartsAreIgnored) {
  // Among the edges 0, 1, 2, 3 the real parts fall in bins 3, 1, 2, 3. The NaN is only an
  // imaginary part and must not push its element out of the bins.
  auto const cube = test::complexArray({2, 1, 2}, {2.5, 0.5, 1.5, 2.5}, {9, -9, 9, NAN});
  auto const square = test::complexArray({2, 2}, {0, 1, 2, 3}, {5, 4, 3, 2});
  auto const bins = array({2, 1, 2}, {3, 1, 2, 3});
  EXPECT_TRUE(sameArray(discretize({cube, square}), bins));
  auto const outputs = histcounts.call(2, {cube, square});
  EXPECT_TRUE(sameArray(outputs[0], row({1.0, 1.0, 2.0})));
  EXPECT_TRUE(sameArray(outputs[1], bins));
}

TEST_F(Binning, OnlyALogicalScalarTrueClosesOnTheRight) {
  // Closed on the right, 1 moves down to bin 1. The first bin keeps its left edge, so 0 stays in
  // it.
  EXPECT_TRUE(sameArray(discretize({x, edges, scalar(true)}), row({1.0, 1.0, 2.0})));
  // A double 1 is not logical and two trues are not a scalar. Such flags are ignored, not reported
  // as errors.
  for (auto const& flag : {scalar(1.0), scalar(false), row({true, true}), array<bool>({0, 0})}) {
    EXPECT_TRUE(sameArray(discretize({x, edges, flag}), leftClosed));
  }
}

TEST_F(Binning, DiscretizeTakesLogicalAndCharAsUint8) {
  auto const flags = row({true, false, true});
  EXPECT_TRUE(sameArray(discretize({flags, edges}), row({2.0, 1.0, 2.0})));
  EXPECT_TRUE(sameArray(discretize({test::sparse(flags), edges}), row({2.0, 1.0, 2.0})));
  // The edges become 0 and 1, so 0 and 1 share the only bin and 2 lies outside.
  EXPECT_TRUE(sameArray(discretize({x, row({false, true})}), array({1, 3}, {1, 1, NAN})));
  // As codes, b is 98 and lies between a (97) and m (109); z equals the last edge and stays in bin
  // 2.
  EXPECT_TRUE(sameArray(discretize({matrix::text("bz"), matrix::text("amz")}), row({1.0, 2.0})));
  // The euro sign saturates at 255.
  EXPECT_TRUE(sameArray(discretize({matrix::text("€"), row({0, 256, 10'000})}), scalar(1.0)));
  EXPECT_THROW(discretize({test::cell({x}), edges}), fl::except::IUserException);
}

TEST_F(Binning, HistcountsTakesOnlyNumericData) {
  for (auto const& data : {scalar(true), test::sparse(scalar(true)), matrix::text("a"), test::cell({x})}) {
    EXPECT_ERROR_ID(histcounts({data, edges}), "Vexor:histcounts:NonNumericInput");
  }
}

TEST_F(Binning, TheNaNForNoBinHasItsSignBitSet) {
  // A small dense call, one large enough to run in parallel, and a sparse one, where the zero lies
  // outside the edges as well.
  for (auto const& outside : {row({double(NAN), 7.0}), array({8000, 1}), test::sparse(row({0.0, 7.0}))}) {
    for (double const bin : test::values(discretize({outside, row({1.0, 2.0})}))) {
      // NaN is unequal even to itself, and a comparison of values would not see the sign, so the
      // bits are compared.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(bin), 0xFFF8'0000'0000'0000);
    }
  }
}

TEST_F(Binning, BundlesMayBeUnloadedStraightAfterParallelWork) {
  // Well above the 8000 elements from which the work is parallel.
  auto const zeros = array({20'000, 1});
  for (int round = 0; round < 50; ++round) {
    // Zero lies in bin 1, so the first count is the number of elements. From the second round on,
    // this call follows an unload and has to work again.
    ASSERT_EQ(test::values(discretize({zeros, edges})).back(), 1);
    ASSERT_EQ(test::values(histcounts({zeros, edges})).front(), 20'000);
    discretize.unload();
    histcounts.unload();
  }
}

}  // namespace
