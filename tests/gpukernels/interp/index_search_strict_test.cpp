/*
 * Repeats seven queries 200 times and expects the same bins and codes from the search in both
 * modes.
 */
#include "gpukernels/interp/index_search.hpp"
#include "tests/gpukernels/support.hpp"

TEST(IndexSearch, FindsBinsAndCodesWithRealThreads) {
  std::vector<double> queries;
  std::vector<long long> bins;
  for (int i = 0; i < 200; ++i) {
    queries.insert(queries.end(), {3, NAN, -1, 4, 5, 1, 0});
    // The last point, 4, belongs to bin 2; NaN, -1 and 5 get the codes -20, -1 and -10.
    bins.insert(bins.end(), {2, -20, -1, 2, -10, 1, 0});
  }
  test::DeviceArray<double> const grid{0, 1, 2, 4}, query(queries);
  test::inBothModes([&] {
    test::DeviceArray<long long> const out(bins.size());
    gpuruntime::IndexSearch::Invoker<double>()(nullptr, out.data(), 0, grid.data(), query.data(), 4,
                                               bins.size());
    EXPECT_EQ(out.read(), bins);
  });
}
