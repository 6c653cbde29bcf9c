/*
 * Interpolates samples of x + 1 linearly for each result type in both modes, so that the expected
 * result is simply the query plus one.
 */
#include "gpukernels/interp/interp1d.hpp"
#include "tests/gpukernels/support.hpp"

// Results of the queries' own type overwrite them in shared memory; others have an array of their own.
TEST(Interp1dFull, StagesWithRealThreads) {
  std::vector<double> queries(1000);
  for (size_t i = 0; i < queries.size(); ++i) queries[i] = i * 7 % 1024;
  // The intervals are 256 and 1024 wide, powers of two, and the queries are integers below 1024.
  // The weights are therefore exact even in float, and results can be compared for equality.
  test::DeviceArray<double> const line{0, 256, 1024 + 256}, query(queries);
  test::forEachType(gpuruntime::FloatRealTypes{}, [&]<class OutT>() {
    test::DeviceArray<double> const values{1, 257, 1024 + 257};
    std::vector<OutT> expected;
    expected.reserve(queries.size());
    for (double const q : queries) expected.push_back(q + 1);
    test::inBothModes([&] {
      test::DeviceArray<OutT> const out(queries.size());
      gpuruntime::Interp1dFull::Invoker<double, double, OutT>()(
          nullptr, out.data(), line.data(), values.data(), query.data(), 3, queries.size(),
          gpuruntime::InterpType::Linear, gpuruntime::InterpType::Linear, 0);
      EXPECT_EQ(out.read(), expected);
    });
  });
}
