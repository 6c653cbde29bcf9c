/*
 * Checks multidimensional interpolation against SciPy and the grid checks against grids built on
 * the host. Interpolation goes from random data made in Python, through device arrays, to two
 * query forms that must agree with each other. The compact form depends on index searches that
 * have to run before it. The grid tests take a vector out of a full coordinate array, verify the
 * array against it, and then spoil one element to see it rejected.
 */
#include <numeric>

#include "gpukernels/interp/grids.hpp"
#include "gpukernels/interp/index_search.hpp"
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
  test::expectOperators(2, {"IndexSearch", "IndexSearch_ColonGrid", "CopyToVector",
                            "CheckInfNaNAndStrictlyIncreasing", "VerifyNDCartesianGrid"});
}

TEST(Interpolation, MatchesSciPyInAllFormsAndDimensions) {
  test::Python py;
  py.run("from scipy.interpolate import RegularGridInterpolator as R; r = np.random.default_rng(2)");
  // Only the first n entries of valueSz count, and they must equal the shape in the Python code
  // below.
  size_t const lengths[] = {2000, 45, 17, 7, 5}, valueSz[] = {9, 4, 7, 3, 5};
  for (size_t n = 1; n <= 5; ++n)
    for (bool colon : {false, true})
      for (InterpType method : {Linear, Nearest}) {
        size_t const length = lengths[n - 1], segment = interp::binSegmentLength(length);
        py.run((testing::Message() << "n, length, colon, method = " << n << ", " << length << ", " << +colon
                                   << (method == Linear ? ", 'linear'" : ", 'nearest'"))
                   .GetString());
        // The random generator lives on in the interpreter, so each round draws new data, yet the
        // fixed seed makes the whole sequence repeatable. The meshgrid spells out each combination
        // of the queries, which gives both forms the same points in the same order.
        py.run(R"(
      shape = (9, 4, 7, 3, 5)[:n]
      g = [np.cumsum(np.ones(s) if colon else r.uniform(0.2, 3, s)) for s in shape]
      q = [r.uniform(a[0] - 1, a[-1] + 1, length) for a in g]
      v, p = r.random(shape), np.meshgrid(*q, indexing='ij')
      want = R(g, v, method, False, None)(tuple(p)))");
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
          // One array serves all dimensions, with a segment for each; the offset d * segment keeps
          // the searches from overwriting each other.
          test::DeviceArray<long long> const bins(n * segment);
          Array const compact(want.size()), listed(want.size());
          if (colon) {
            for (size_t d = 0; d < n; ++d)
              IndexSearch_ColonGrid::Invoker<double>()(nullptr, bins.data(), d * segment, queries[d],
                                                       valueSz[d], length);
            Interpnd_CompactQuery_ColonGrid::Invoker<double, double>()(nullptr, compact.data(), values.data(),
                                                                       queries, bins.data(), querySz.data(),
                                                                       n, valueSz, n, 0, method, method, n);
            // Takes want.size() points, the product of the query lengths, because the combinations
            // are already listed.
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
          EXPECT_TRUE(test::allIdentical(listed.read(), got));
          // A failed ASSERT returns from the lambda only, so it stops this comparison at the first
          // deviation without ending the test.
          for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], 1e-9) << n << " dimensions";
        });
      }
}

TEST(GridChecks, TakeOutAndVerifyTheVectorOfEachDimension) {
  size_t const sizes[] = {900, 5, 3, 2, 2};
  test::forEachType(FloatRealTypes{}, [&]<class T>() {
    test::onEveryGrid([&] {
      // The total is the product of the first n sizes: 900, 4500, 13500, 27000, 54000. After the
      // last round the index wraps to 0 by the remainder, which avoids a read past the end of
      // sizes; that product is not used.
      for (size_t n = 1, total = sizes[0]; n <= 5; total *= sizes[n++ % 5]) {
        // The stride is the product of the sizes before dim, the distance between neighbours along
        // it: 1, 900, 4500 and so on.
        for (size_t dim = 0, stride = 1; dim < n; stride *= sizes[dim++]) {
          SCOPED_TRACE(testing::Message() << "dimension " << dim << " of " << n);
          std::vector<T> host(total), counting(sizes[dim]);
          // The first dimension varies fastest. For dimension 1 of 2, element 950 gets 950 / 900 %
          // 5 = 1.
          for (size_t i = 0; i < total; ++i) host[i] = i / stride % sizes[dim];
          std::iota(counting.begin(), counting.end(), 0);
          test::DeviceArray<T> const coordinates(host), vector(sizes[dim]);
          CopyToVector::Invoker<T>()(nullptr, vector.data(), coordinates.data(), dim, sizes, n, total);
          EXPECT_EQ(vector.read(), counting);

          VerifyNDCartesianGrid::Invoker<T> const verify;
          EXPECT_TRUE(verify(nullptr, coordinates.data(), vector.data(), dim, sizes, n));
          // NaN equals nothing, so the array no longer matches. Being the very last element, it
          // also shows that the check reaches the end.
          host.back() = NAN;
          // The temporary array lives until the call has returned its result.
          EXPECT_FALSE(verify(nullptr, test::DeviceArray<T>(host).data(), vector.data(), dim, sizes, n));
        }
      }
    });
  });
}

TEST(GridChecks, FindBadPointsAndDisorder) {
  auto const check = [](std::vector<float> const& points) {
    test::DeviceArray<float> const x(points);
    return CheckInfNaNAndStrictlyIncreasing::Invoker<float>()(nullptr, x.data(), x.size());
  };
  // The step from 3 down to 1 raises the second flag and the infinity the first. In the next case
  // NaN does not count as disorder.
  EXPECT_EQ(check({3, 1, INFINITY}), std::pair(true, true));
  EXPECT_EQ(check({1, 2, NAN}), std::pair(true, false));
  test::onEveryGrid([&] {
    std::vector<float> points(2000);
    std::iota(points.begin(), points.end(), 0);
    EXPECT_EQ(check(points), std::pair(false, false));
    // Repeats 1999 at the end, so of 2001 points only the last pair breaks the order. Equal
    // neighbours count as disorder, and a search that stopped one pair early would miss them.
    points.push_back(points.back());
    EXPECT_EQ(check(points), std::pair(false, true));
  });
}

}  // namespace
}  // namespace gpuruntime
