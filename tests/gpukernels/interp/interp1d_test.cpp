/*
 * Compares one-dimensional interpolation with a reference computed on the host, demanding
 * identical results and not just close ones. Each comparison runs the operation for one vector,
 * then an index search whose bins feed the operation for many columns. Further tests pin down
 * ties, infinities, NaN, invalid bins, empty grids and disordered grids with small cases worked
 * out by hand.
 */
#include "gpukernels/interp/interp1d.hpp"

#include <bit>

#include "gpukernels/interp/index_search.hpp"
#include "tests/gpukernels/interp/reference.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray;
using enum InterpType;

// The first column goes through the operation for one vector, and all through that for many.
template <class GridT, class ValT, class OutT>
void checkAgainstReference(bool colon, size_t nQueries, size_t nColumns) {
  SCOPED_TRACE(testing::internal::GetTypeName<OutT>() + (colon ? " results, colon grid" : " results"));
  size_t const nGrid = 40;
  test::Axis<GridT> const axis(colon, nGrid, nQueries);
  // With 40 grid points and 3 columns this makes 123 values, and 123 / 40 still gives 3 columns.
  auto const host = test::valuesWithHoles<ValT>(nGrid * nColumns + 3);  // the partial column does not count
  DeviceArray<GridT> const grid(axis.points), query(axis.queries);
  DeviceArray<ValT> const values(host);
  DeviceArray<long long> const bins(nQueries);
  auto const fill = test::fromParts<OutT>(0.1, 0.7);

  for (auto const& methods : test::methodPairs) {
    auto const [inside, outside] = methods;
    DeviceArray<OutT> const one(nQueries), all(nQueries * nColumns);
    if (colon) {
      Interp1d_ColonGrid::Invoker<GridT, ValT, OutT>()(nullptr, one.data(), {1, 9}, values.data(),
                                                       query.data(), nGrid, nQueries, inside, outside, fill);
      // The search must come before the interpolation of many columns, which reads these bins. For
      // a colon grid it needs the number of points but not the points themselves.
      IndexSearch_ColonGrid::Invoker<GridT>()(nullptr, bins.data(), 0, query.data(), nGrid, nQueries);
      Interp1dNdVal_ColonGrid::Invoker<GridT, ValT, OutT>()(nullptr, all.data(), {1, 9}, values.data(),
                                                            query.data(), bins.data(), nQueries, nGrid,
                                                            host.size(), inside, outside, fill);
    } else {
      Interp1dFull::Invoker<GridT, ValT, OutT>()(nullptr, one.data(), grid.data(), values.data(),
                                                 query.data(), nGrid, nQueries, inside, outside, fill);
      IndexSearch::Invoker<GridT>()(nullptr, bins.data(), 0, grid.data(), query.data(), nGrid, nQueries);
      Interp1dNdValFull::Invoker<GridT, ValT, OutT>()(nullptr, all.data(), grid.data(), values.data(),
                                                      query.data(), bins.data(), nQueries, nGrid, host.size(),
                                                      inside, outside, fill);
    }
    std::vector<OutT> expected;
    for (size_t c = 0; c < nColumns; ++c) {
      // Columns lie one after another, so column 2 starts at value 80.
      auto const valueAt = [&](size_t k) { return host[c * nGrid + k]; };
      for (GridT q : axis.queries)
        expected.push_back(test::interpolateAlong<ValT>(axis, q, valueAt, methods, fill));
    }
    EXPECT_TRUE(test::allIdentical(all.read(), expected));
    // Results are ordered by column as well; cutting the list to nQueries leaves the first column,
    // which is what the operation for one vector computes.
    expected.resize(nQueries);
    EXPECT_TRUE(test::allIdentical(one.read(), expected));
  }
}

TEST(Interp1d, RoundsAsPromisedForAllTypes) {
  test::forEachType(FloatRealTypes{}, []<class GridT>() {
    for (bool const colon : {false, true}) {
      test::forEachType(FloatTypes{}, [&]<class T>() { checkAgainstReference<GridT, T, T>(colon, 1900, 3); });
      // Here the results are narrower than the values, unlike in the line above, where both have
      // type T.
      checkAgainstReference<GridT, double, float>(colon, 1900, 3);
      checkAgainstReference<GridT, double2, float2>(colon, 1900, 3);
    }
  });
}

TEST(Interp1d, CoversManyColumnsOnEveryGrid) {
  test::onEveryGrid([] {
    for (bool const colon : {false, true}) checkAgainstReference<double, double, double>(colon, 300, 95);
  });
}

TEST(Interp1d, TreatsTiesInfinitiesAndNaN) {
  double const inf = INFINITY, negativeNaN = std::bit_cast<double>(0xFFF8000000000000);
  struct Case {
    double va, vb, query;
    InterpType method;
    // The grid is 0, 1 and the fill value 7. A tie at 0.5 goes to the upper point. At a grid point
    // next to an infinity the finite value must come out, though a plain blend would compute 0 *
    // inf = NaN. Linear extrapolation to -1 gives 3 - 2 = 1. FillValue yields 7 outside the grid
    // but 0 inside it.
    double expected;
  } const cases[] = {{3, 5, 0.5, Nearest, 5},
                     {3, 5, 0.49, Nearest, 3},
                     {inf, 5, 1, Linear, 5},
                     {5, inf, 0, Linear, 5},
                     {5, inf, 0.5, Linear, inf},
                     {inf, -inf, 0.5, Linear, inf},
                     {inf, -inf, 1, Linear, inf},
                     {3, NAN, 0.2, Nearest, 3},
                     {3, 5, 0.5, FillValue, 0},
                     {3, 5, 2, FillValue, 7},
                     {3, 5, -1, Linear, 1},
                     {3, 5, inf, Nearest, 5},
                     {3, 5, NAN, FillValue, negativeNaN}};
  for (Case const& c : cases) {
    DeviceArray<double> const grid{0, 1}, values{c.va, c.vb}, query{c.query}, out(1);
    Interp1dFull::Invoker<double, double, double>()(nullptr, out.data(), grid.data(), values.data(),
                                                    query.data(), 2, 1, c.method, c.method, 7);
    // Compares bits, since NaN is unequal to itself and the sign of the expected NaN matters too.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out.read()[0]), std::bit_cast<std::uint64_t>(c.expected))
        << "case " << &c - cases;
  }
}

TEST(Interp1d, GivesZeroForAnInvalidBinAndSurvivesAnEmptyGrid) {
  DeviceArray<double> const grid{0, 1, 2, 4}, values{10, 20, 30, 50, 1, 2, 3, 5}, query{3, -1, 3}, out(6);
  // Four points make the bins 0 to 2, so 3 is invalid and gives 0. The query 3 lies halfway
  // through bin 2, from 2 to 4, and yields 40 between 30 and 50, and 4 between 3 and 5.
  DeviceArray<long long> const bins{2, interp::BelowGrid, 3};
  // The order matters: the pass with an empty grid must write nothing, so it finds the results of
  // the first pass still in out.
  for (size_t nGrid : {4, 0}) {
    Interp1dNdValFull::Invoker<double, double, double>()(nullptr, out.data(), grid.data(), values.data(),
                                                         query.data(), bins.data(), 3, nGrid, 8, Linear,
                                                         FillValue, 7);
    EXPECT_TRUE(test::allIdentical(out.read(), {40, 7, 0, 4, 7, 0}));
  }
}

TEST(IndexSearch, EndsOnAGridThatIsOutOfOrder) {
  DeviceArray<double> const grid{0, 1, NAN, NAN}, query{2};
  DeviceArray<long long> const bin(1);
  IndexSearch::Invoker<double>()(nullptr, bin.data(), 0, grid.data(), query.data(), 4, 1);
  // The exact bin is left open, but it must be one of 0 to 2. The cast turns negative codes into
  // huge numbers, so one comparison rules them out as well.
  EXPECT_LE(static_cast<size_t>(bin.read()[0]), 2u);
}

}  // namespace
}  // namespace gpuruntime
