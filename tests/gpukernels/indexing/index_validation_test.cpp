/*
 * Checks which doubles are accepted as one-based indices, value by value with IndexValidation and
 * for a whole array with CheckValidFindMax, which also gives the maximum.
 */
#include "gpukernels/indexing/index_validation.hpp"

#include "tests/gpukernels/special_values.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray, test::inf, test::nan;

TEST(IndexValidation, AcceptsFiniteWholeNumbersFromOne) {
  // There is no upper limit, so 1e300 passes as a whole number. 1.9999999999999998 is the double
  // just below 2 and must not be rounded up to it.
  DeviceArray<double> const values{1, 0x1p52 + 1, 1e300, 0, -2, 0.5, 1.9999999999999998, nan, inf};
  DeviceArray<bool> const out(values.size());
  IndexValidation::Invoker<double>()(nullptr, values.size(), out.data(), values.data());
  EXPECT_EQ(out.read(), (test::Logicals{1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(IndexValidation, AnswersForEachValueOnEveryGrid) {
  test::Python py;
  // This draws halves from -2 to 4, of which just 1, 2, 3 and 4 are valid.
  py.run("x = np.random.default_rng(1).integers(-4, 9, 2000) / 2");
  test::onEveryGrid([&] {
    DeviceArray<double> const values(py.get<double>("x"));
    DeviceArray<bool> const out(values.size());
    IndexValidation::Invoker<double>()(nullptr, values.size(), out.data(), values.data());
    EXPECT_EQ(out.read(), py.get<unsigned char>("np.isin(x, [1, 2, 3, 4])"));
  });
}

TEST(CheckValidFindMax, GivesTheMaximumOnlyOfValidIndices) {
  auto const check = [](test::Doubles const& values) {
    return CheckValidFindMax::Invoker<double>()(DeviceArray<double>(values).data(), values.size());
  };
  // An empty array counts as valid, with a maximum of 0.
  EXPECT_EQ(check({}), std::pair(true, 0.0));
  test::Doubles values(100'000, 2);
  values[777] = 9;
  EXPECT_EQ(check(values), std::pair(true, 9.0));
  for (double const invalid : {2.5, nan, inf}) {
    // One bad value among 100,000 must make the whole array invalid and the maximum 0, although a
    // 9 comes before it.
    values[54'321] = invalid;
    EXPECT_EQ(check(values), std::pair(false, 0.0));
  }
}

}  // namespace
}  // namespace gpuruntime
