/*
 * Checks the interpolation operations and their grid checks, with launches that can be made to
 * fail. The main test draws random grids, values and queries in Python, takes SciPy's result as
 * the reference, and runs the compact and the noncompact form on the same points. For the compact
 * form an index search per dimension fills a shared array of bins first. The remaining tests use
 * small grids worked out by hand.
 */
#include "gpukernels/interp/grids.hpp"
#include "gpukernels/interp/index_search.hpp"
#include "gpukernels/interp/interp1d.hpp"
#include "gpukernels/interp/interpnd.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using Array = test::DeviceArray<double>;
using enum InterpType;

TEST(Interpolation, HasItsInstances) {
  for (auto name : {"Interp1dFull", "Interp1d_ColonGrid", "Interp1dNdValFull", "Interp1dNdVal_ColonGrid"})
    EXPECT_EQ(test::exportedOperators(name), 12u) << name;
  for (std::string family : {"Interp2d_", "Interp3d_", "Interpnd_"}) {
    for (auto form :
         {"CompactQuery", "NonCompactQuery", "CompactQuery_ColonGrid", "NonCompactQuery_ColonGrid"})
      EXPECT_EQ(test::exportedOperators(family + form), 8u) << family << form;
  }
}

TEST(Interpolation, MatchesSciPyInAllFormsAndDimensions) {
  test::Python py;
  py.run("from scipy.interpolate import RegularGridInterpolator as R; r = np.random.default_rng(2)");
  // A compact query yields length to the power n results, so the lengths shrink as dimensions are
  // added: 2000, 45 * 45 = 2025, 17 cubed = 4913, then 2401 and 3125.
  size_t const lengths[] = {2000, 45, 17, 7, 5}, valueSz[] = {9, 4, 7, 3, 5};
  for (size_t n = 1; n <= 5; ++n)
    for (bool colon : {false, true})
      for (InterpType method : {Linear, Nearest}) {
        // The bins of dimension d start at d * segment. The searches write at these offsets, so
        // the array has to hold n * segment entries.
        size_t const length = lengths[n - 1], segment = interp::binSegmentLength(length);
        // The plus turns the bool into 0 or 1; a Message would print it as true or false, which
        // Python does not know.
        py.run((testing::Message() << "n, length, colon, method = " << n << ", " << length << ", " << +colon
                                   << (method == Linear ? ", 'linear'" : ", 'nearest'"))
                   .GetString());
        // A colon grid has the points 1, 2, 3 and so on, others have random steps of at least 0.2
        // and so increase strictly. Queries reach up to 1 beyond both ends. The arguments False
        // and None make SciPy extrapolate there instead of raising an error or filling, which
        // matches passing the same method for inside and outside.
        py.run(R"(
      shape = (9, 4, 7, 3, 5)[:n]
      g = [np.cumsum(np.ones(s) if colon else r.uniform(0.2, 3, s)) for s in shape]
      q = [r.uniform(a[0] - 1, a[-1] + 1, length) for a in g]
      v, p = r.random(shape), np.meshgrid(*q, indexing='ij')
      want = R(g, v, method, False, None)(tuple(p)))");
        // Keeps the device arrays alive while the raw pointers in grids, queries and points are in
        // use.
        std::vector<Array> arrays;
        auto const put = [&](std::string const& name, size_t d) {
          return arrays.emplace_back(py.get<double>(name + '[' + std::to_string(d) + ']')).data();
        };
        double const *grids[5], *queries[5], *points[5];
        for (size_t d = 0; d < n; ++d)
          grids[d] = put("g", d), queries[d] = put("q", d), points[d] = put("p", d);
        Array const values(py.get<double>("v"));
        auto const want = py.get<double>("want");
        std::vector const querySz(n, length);
        test::onEveryGrid([&] {
          test::DeviceArray<long long> const bins(n * segment);
          Array const compact(want.size()), listed(want.size());
          if (colon) {
            for (size_t d = 0; d < n; ++d)
              IndexSearch_ColonGrid::Invoker<double>()(nullptr, bins.data(), d * segment, queries[d],
                                                       valueSz[d], length);
            // The compact form takes one vector of queries per dimension and combines them itself;
            // the other form gets the coordinates of each point spelled out and needs no bins.
            Interpnd_CompactQuery_ColonGrid::Invoker<double, double>()(nullptr, compact.data(), values.data(),
                                                                       queries, bins.data(), querySz.data(),
                                                                       n, valueSz, n, 0, method, method, n);
            Interpnd_NonCompactQuery_ColonGrid::Invoker<double, double>()(
                nullptr, listed.data(), values.data(), points, valueSz, n, want.size(), 0, method, method, n);
          } else {
            for (size_t d = 0; d < n; ++d)
              IndexSearch::Invoker<double>()(nullptr, bins.data(), d * segment, grids[d], queries[d],
                                             valueSz[d], length);
            Interpnd_CompactQuery::Invoker<double, double>()(nullptr, compact.data(), grids, values.data(),
                                                             queries, bins.data(), querySz.data(), n, valueSz,
                                                             n, 0, method, method, n);
            Interpnd_NonCompactQuery::Invoker<double, double>()(nullptr, listed.data(), grids, values.data(),
                                                                points, valueSz, n, want.size(), 0, method,
                                                                method, n);
          }
          auto const got = compact.read();
          // The two forms must agree exactly, whereas SciPy may round differently and gets a
          // tolerance.
          EXPECT_TRUE(test::allIdentical(listed.read(), got));
          for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], 1e-9) << n << " dimensions";
        });
      }
}

TEST(Interpolation, TakesManyColumnsAndSurvivesAnEmptyGrid) {
  Array const grid{0, 1, 2, 4}, values{10, 20, 30, 50, 1, 2, 3, 5}, query{3, -1}, out(4);
  test::DeviceArray<long long> const bins{2, interp::BelowGrid};
  // Eight values make two columns of four points. The query 3 gives 40 and 4, and -1 gets the fill
  // value 7. The second pass, with an empty grid, must leave these results untouched.
  for (size_t nGrid : {4, 0}) {
    Interp1dNdValFull::Invoker<double, double, double>()(nullptr, out.data(), grid.data(), values.data(),
                                                         query.data(), bins.data(), 2, nGrid, 8, Linear,
                                                         FillValue, 7);
    EXPECT_TRUE(test::allIdentical(out.read(), {40, 7, 4, 7}));
  }
}

TEST(GridChecks, RejectBadAndUncheckedGrids) {
  Array const coordinates{1, 1, 2, 2}, vector(2);
  // The trailing ones let the same four coordinates pass as a grid of two, three or four
  // dimensions.
  size_t const sizes[] = {2, 2, 1, 1};
  CopyToVector::Invoker<double>()(nullptr, vector.data(), coordinates.data(), 1, sizes, 2, 4);
  // The object is returned without a copy, so the failure lasts for the scope of the caller's
  // variable.
  auto const failLaunch = [] { return device::cpu::ScopedFailure(device::cpu::Call::Launch); };
  for (size_t n : {2, 3, 4}) {
    auto const verify = [&](size_t dim) {
      return VerifyNDCartesianGrid::Invoker<double>()(nullptr, coordinates.data(), vector.data(), dim, sizes,
                                                      n);
    };
    EXPECT_TRUE(verify(1));
    // Along dimension 0 the coordinates start with 1, 1, which does not match the vector 1, 2.
    EXPECT_FALSE(verify(0));
    auto const failure = failLaunch();
    // The same check succeeded above, so only the failed launch explains the rejection.
    EXPECT_FALSE(verify(1));
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
  auto const check = [](Array const& x) {
    return CheckInfNaNAndStrictlyIncreasing::Invoker<double>()(nullptr, x.data(), x.size());
  };
  EXPECT_EQ(check(vector), std::pair(false, false));
  // The first flag reports Inf or NaN, the second a lack of strict increase. Here the repeated 1
  // raises the second alone, while the NaN below raises only the first.
  EXPECT_EQ(check(coordinates), std::pair(false, true));
  EXPECT_EQ(check(Array{1, 2, NAN}), std::pair(true, false));
  auto const failure = failLaunch();
  EXPECT_EQ(check(vector), std::pair(true, true));
  EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
}

}  // namespace
}  // namespace gpuruntime
