// Two to five dimensions against a plain recursion, bit for bit.

#include "gpukernels/interp/index_search.hpp"
#include "gpukernels/interp/interpnd.hpp"
#include "tests/gpukernels/interp/reference.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray;

// The same queries as a compact set, with its bins, and as a list of points.
template <class T>
struct Queries {
  // For each dimension this makes an axis, expands its queries into one coordinate per point and
  // fills its part of bins, so the compact and the listed kernels can be given the same points in
  // the same order.
  Queries(bool colon, std::vector<size_t> const& lengths) : querySz(lengths), n(lengths.size()) {
    for (size_t const length : lengths) count *= length;
    // stride is the product of the earlier lengths, so the first dimension varies fastest. The
    // increment of d sits in the stride update, which must read querySz[d] before d moves on.
    for (size_t d = 0, stride = 1, offset = 0; d < n; stride *= querySz[d++]) {
      auto const& axis = axes.emplace_back(colon, valueSz[d], querySz[d]);
      auto& list = coordinates.emplace_back();
      // With lengths 17, 16 and 6, point 20 takes query 20 % 17 = 3 of the first axis, 20 / 17 %
      // 16 = 1 of the second and 20 / 272 % 6 = 0 of the third.
      for (size_t i = 0; i < count; ++i) list.push_back(axis.queries[i / stride % querySz[d]]);
      // The raw pointers are kept while arrays still grows, so relocating a DeviceArray must leave
      // its data at the same address.
      grids.push_back(arrays.emplace_back(axis.points).data());
      vectors.push_back(arrays.emplace_back(axis.queries).data());
      points.push_back(arrays.emplace_back(list).data());
      if (colon) {
        IndexSearch_ColonGrid::Invoker<T>()(nullptr, bins.data(), offset, vectors[d], valueSz[d], querySz[d]);
      } else {
        IndexSearch::Invoker<T>()(nullptr, bins.data(), offset, grids[d], vectors[d], valueSz[d], querySz[d]);
      }
      // The bins of a dimension start at a multiple of 16. Lengths 17, 16 and 6 give offsets 0, 32
      // and 48. The compact kernels receive no offsets, so this padding has to agree with theirs.
      offset += (querySz[d] + 15) / 16 * 16;
    }
  }

  // Grid points per dimension. Queries of fewer than five dimensions use only the first n entries.
  static constexpr size_t valueSz[] = {9, 4, 7, 3, 2};
  std::vector<size_t> querySz;
  size_t n, count = 1;
  std::vector<test::Axis<T>> axes;
  std::vector<std::vector<T>> coordinates;
  std::vector<DeviceArray<T>> arrays;
  std::vector<T const*> grids, vectors, points;
  DeviceArray<long long> bins = DeviceArray<long long>(size_t{256});
};

// Reduces the first `n` dimensions of the layer that has this number.
template <class T1, class T2>
T2 reduce(Queries<T1> const& q, size_t point, size_t n, size_t layer, std::vector<T2> const& values,
          std::pair<InterpType, InterpType> methods, T2 fill) {
  // With no dimension left, layer has become the storage index of one value. For two dimensions, k
  // = 2 in the second and then k = 5 in the first give 2 * 9 + 5 = 23.
  if (n == 0) return values[layer];
  auto const valueAt = [&](size_t k) {
    // The recursion finishes the lower dimensions before it blends along this one, and returns a
    // T2 at every level. Both the order and these intermediate roundings affect the last bits,
    // which the test compares.
    return reduce(q, point, n - 1, layer * q.valueSz[n - 1] + k, values, methods, fill);
  };
  return test::interpolateAlong<T2>(q.axes[n - 1], q.coordinates[n - 1][point], valueAt, methods, fill);
}

// Runs the compact and the listed kernel on the same points, for each pair of methods, and holds
// both to one expected result.
template <class T1, class T2>
void checkAgainstReference(Queries<T1>& q) {
  // There are enough values for all five dimensions. With fewer, only the start of the array
  // belongs to the grid: 9 * 4 = 36 values for two, among them the infinity at index 5.
  auto const host = test::valuesWithHoles<T2>(9 * 4 * 7 * 3 * 2);
  DeviceArray<T2> const values(host);
  auto const fill = test::fromParts<T2>(0.1, 0.7);
  for (auto const& methods : test::methodPairs) {
    auto const [inside, outside] = methods;
    DeviceArray<T2> const compact(q.count), listed(q.count);
    if (q.axes[0].colon) {
      Interpnd_CompactQuery_ColonGrid::Invoker<T1, T2>()(nullptr, compact.data(), values.data(),
                                                         q.vectors.data(), q.bins.data(), q.querySz.data(),
                                                         q.n, q.valueSz, q.n, fill, inside, outside, q.n);
      Interpnd_NonCompactQuery_ColonGrid::Invoker<T1, T2>()(nullptr, listed.data(), values.data(),
                                                            q.points.data(), q.valueSz, q.n, q.count, fill,
                                                            inside, outside, q.n);
    } else {
      Interpnd_CompactQuery::Invoker<T1, T2>()(nullptr, compact.data(), q.grids.data(), values.data(),
                                               q.vectors.data(), q.bins.data(), q.querySz.data(), q.n,
                                               q.valueSz, q.n, fill, inside, outside, q.n);
      Interpnd_NonCompactQuery::Invoker<T1, T2>()(nullptr, listed.data(), q.grids.data(), values.data(),
                                                  q.points.data(), q.valueSz, q.n, q.count, fill, inside,
                                                  outside, q.n);
    }
    std::vector<T2> expected(q.count);
    for (size_t i = 0; i < q.count; ++i) expected[i] = reduce(q, i, q.n, 0, host, methods, fill);
    EXPECT_TRUE(test::allIdentical(compact.read(), expected));
    EXPECT_TRUE(test::allIdentical(listed.read(), expected));
  }
}

TEST(Interpnd, ReducesTheFirstDimensionFirstForAllTypes) {
  // The lengths fall below, on and just above multiples of 16, so the padding between the bins of
  // two dimensions varies from none to 15 entries.
  std::vector<size_t> const lengths[] = {{50, 33}, {17, 16, 6}, {7, 8, 5, 6}, {5, 4, 3, 4, 6}};
  test::forEachType(FloatRealTypes{}, [&]<class T1>() {
    for (auto const& querySz : lengths) {
      for (bool const colon : {false, true}) {
        SCOPED_TRACE(testing::Message() << querySz.size() << (colon ? " colon grids" : " grid vectors"));
        // Bins depend on the grid and the queries but not on the values, so one set serves every
        // T2.
        Queries<T1> queries(colon, querySz);
        test::forEachType(FloatTypes{}, [&]<class T2>() { checkAgainstReference<T1, T2>(queries); });
      }
    }
  });
}

TEST(Interpnd, ReadsNothingForAnInvalidBinOfTheLastDimension) {
  DeviceArray<double> const values{1, 2, 3, 4}, query{1.5}, out(1);
  std::vector<long long> bins(17);
  // The first dimension's single bin is padded to 16 entries, so entry 16 is the bin of the
  // second. A grid of two points has no such bin, and using it as an index would read far beyond
  // the four values.
  bins[16] = 1'000'000;
  double const* queries[] = {query.data(), query.data()};
  size_t const querySz[] = {1, 1}, valueSz[] = {2, 2};
  Interpnd_CompactQuery_ColonGrid::Invoker<double, double>()(
      nullptr, out.data(), values.data(), queries, DeviceArray<long long>(bins).data(), querySz, 2, valueSz,
      2, 7, InterpType::Linear, InterpType::FillValue, 2);
  // The query 1.5 lies inside the grid, and the fill value is 7, so a result of 0 cannot be
  // mistaken for the fill.
  EXPECT_EQ(out.read()[0], 0);
}

}  // namespace
}  // namespace gpuruntime
