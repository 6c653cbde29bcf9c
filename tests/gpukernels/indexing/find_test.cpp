/*
 * Checks the operators that list non-zero elements as one-based positions, subscripts and values,
 * and those that turn sparse coordinates into doubles. The Find operators take the running count
 * of non-zeros beside the data, so each test supplies counts that match its data. Small cases are
 * worked by hand, larger ones compared with NumPy.
 */
#include "gpukernels/indexing/find.hpp"

#include "tests/gpukernels/special_values.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray, test::Doubles;

TEST(Find, GivesPositionsSubscriptsAndValuesOfEveryType) {
  test::forEachType(AllTypes{}, []<class T>() {
    DeviceArray<T> const data(test::elements<T>({0, 7, 0, 5, 0, 9})), values(2);
    DeviceArray<double> const counts{0, 1, 1, 2, 2, 3}, rows(2), cols(2);
    // The non-zeros are at positions 2, 4 and 6, and the last two of them are wanted, still in
    // ascending order.
    Find1D::Invoker<T>()(nullptr, rows.data(), data.data(), counts.data(), 2, 6, FindLast);
    EXPECT_EQ(rows.read(), (Doubles{4, 6}));
    // As 3 by 2 in column-major order, the columns are 0, 7, 0 and 5, 0, 9. The first two
    // non-zeros are 7 at row 2, column 1 and 5 at row 1, column 2.
    Find2D::Invoker<T>()(nullptr, rows.data(), cols.data(), data.data(), counts.data(), 2, 3, 2, FindFirst);
    EXPECT_EQ(std::pair(rows.read(), cols.read()), std::pair(Doubles{2, 1}, Doubles{1, 2}));
    Find2DWithValue::Invoker<T>()(nullptr, rows.data(), cols.data(), values.data(), data.data(),
                                  counts.data(), 2, 3, 2, FindLast);
    EXPECT_EQ(std::pair(rows.read(), cols.read()), std::pair(Doubles{1, 3}, Doubles{2, 2}));
    EXPECT_TRUE(test::allIdentical(values.read(), test::elements<T>({5, 9})));
  });
  test::expectOperators(21, {"Find1D", "Find2D", "Find2DWithValue"});
}

TEST(Find, WritesOnlyWhatItFinds) {
  auto const find = [](size_t k, FindFirstLast which) {
    // NaN counts as non-zero and -0.0 does not, so two elements are found. The -1s show which
    // outputs were left alone.
    DeviceArray<double> const data{test::nan, -0.0, 3}, counts{1, 1, 2}, out{-1, -1, -1};
    Find1D::Invoker<double>()(nullptr, out.data(), data.data(), counts.data(), k, 3, which);
    return out.read();
  };
  // Asking for the first three when there are two writes those two and leaves the third output as
  // it was.
  EXPECT_EQ(find(3, FindFirst), (Doubles{1, 3, -1}));
  EXPECT_EQ(find(2, FindLast), (Doubles{1, 3, -1}));
  // Nothing is written when k is 0, when the last k are wanted but fewer exist, or when the choice
  // is neither first nor last.
  for (Doubles const& out :
       {find(0, FindFirst), find(0, FindLast), find(3, FindLast), find(2, FindFirstLast{2})}) {
    EXPECT_EQ(out, Doubles(3, -1));
  }
}

TEST(Find, MatchesNumPyOnEveryGrid) {
  test::Python py;
  // About half of the 6000 elements are ones, which leaves more than the 2000 wanted, so the first
  // 2000 and the last 2000 differ.
  py.run("x = np.random.default_rng(1).integers(0, 2, 300 * 20); found = np.flatnonzero(x)[-2000:]");
  test::onEveryGrid([&] {
    DeviceArray<int> const data(py.get<int>("x"));
    DeviceArray<double> const counts(py.get<double>("x.cumsum()")), rows(2000), cols(2000);
    Find1D::Invoker<int>()(nullptr, rows.data(), data.data(), counts.data(), 2000, data.size(), FindLast);
    EXPECT_EQ(rows.read(), py.get<double>("found + 1"));
    Find2D::Invoker<int>()(nullptr, rows.data(), cols.data(), data.data(), counts.data(), 2000, 300, 20,
                           FindLast);
    // A zero-based position p in columns of 300 is row p % 300 and column p // 300, each then made
    // one-based.
    EXPECT_EQ(rows.read(), py.get<double>("found % 300 + 1"));
    EXPECT_EQ(cols.read(), py.get<double>("found // 300 + 1"));
    DeviceArray<int> const values(2000);
    Find2DWithValue::Invoker<int>()(nullptr, rows.data(), cols.data(), values.data(), data.data(),
                                    counts.data(), 2000, 300, 20, FindFirst);
    EXPECT_EQ(rows.read(), py.get<double>("np.flatnonzero(x)[:2000] % 300 + 1"));
    EXPECT_EQ(cols.read(), py.get<double>("np.flatnonzero(x)[:2000] // 300 + 1"));
    EXPECT_EQ(values.read(), std::vector(2000, 1));
  });
}

TEST(FindSparse, MatchesNumPyOnEveryGrid) {
  test::Python py;
  py.run("r, c = np.random.default_rng(1).integers(0, 70, (2, 2000))");
  test::onEveryGrid([&] {
    DeviceArray<int> const rows(py.get<int>("r")), cols(py.get<int>("c"));
    DeviceArray<double> const first(2000), second(2000);
    FindSparse1DConvertCoordsHelper::Invoker()(nullptr, first.data(), rows.data(), cols.data(), 2000, 70);
    // The one-based position is r + 70 * c + 1, as in a column-major matrix with 70 rows.
    EXPECT_EQ(first.read(), py.get<double>("np.ravel_multi_index((r, c), (70, 70), order='F') + 1"));
    FindSparse2DRectifyCoordsHelper::Invoker()(nullptr, first.data(), second.data(), rows.data(), cols.data(),
                                               2000);
    EXPECT_EQ(first.read(), py.get<double>("r + 1"));
    EXPECT_EQ(second.read(), py.get<double>("c + 1"));
  });
}

TEST(FindSparse, MakesCoordinatesOneBasedWithoutOverflow) {
  DeviceArray<int> const rows{2, 2147483647}, cols{1, 2147483647};
  DeviceArray<double> const first(2), second(2);
  FindSparse1DConvertCoordsHelper::Invoker()(nullptr, first.data(), rows.data(), cols.data(), 2, 3);
  // The first is 2 + 1 * 3 + 1 = 6. The second is 4 * (2^31 - 1) + 1 = 2^33 - 3, which 32-bit
  // arithmetic could not hold.
  EXPECT_EQ(first.read(), (Doubles{6, 0x1p33 - 3}));
  FindSparse2DRectifyCoordsHelper::Invoker()(nullptr, first.data(), second.data(), rows.data(), cols.data(),
                                             2);
  // Adding 1 to the largest int gives 2^31, so the sum must be made in a wider type than int.
  EXPECT_EQ(first.read(), (Doubles{3, 0x1p31}));
  EXPECT_EQ(second.read(), (Doubles{2, 0x1p31}));
}

}  // namespace
}  // namespace gpuruntime
