// What comes before the accumulation itself: the conversion of its subscripts, and their sorting.

#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/indexing/sub2ind2sub.hpp"
#include "tests/gpukernels/movement.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::DeviceArray;

// Expected wherever the kernel must leave an element of a new device array alone.
constexpr int unwritten = static_cast<int>(0xA5A5A5A5);

// A new object reads the flag each time, so the flag outlives the object that ran the conversion.
// The tests expect 1000 after success, 1001 for a subscript that is no positive integer and 1002
// for one beyond its extent.
int flag() { return Sub2IndCastInt().getErrorFlag(nullptr); }

template <class T>
std::vector<int> convert(size_t n, std::vector<T> const& subscripts, std::vector<size_t> const& shape) {
  std::vector<size_t> sizes, dimensions;
  for (size_t k = 0; k < shape.size(); ++k) {
    // Dimensions of extent 1 are left out of the tables, but the subscripts keep their columns.
    // The shape {1, 127, 1, 100} gives sizes {127, 100} and dimensions {1, 3}.
    if (shape[k] == 1) continue;
    sizes.push_back(shape[k]);
    dimensions.push_back(k);
  }
  DeviceArray<T> const in(subscripts);
  DeviceArray<int> const out(n);
  Sub2IndCastInt::Invoker<T>()(nullptr, out.data(), in.data(), sizes.data(), dimensions.data(), n,
                               shape.size(), sizes.size());
  return out.read();
}

TEST(AccumulationSubscripts, ExistForTheirTypes) {
  test::expectOperators(10, {"Sub2IndCastInt"});
  test::expectOperators(5, {"AccumArrayVectorSortHelper"});
  test::expectOperators(1, {"AccumArrayScalarSortHelper"});
}

TEST(Sub2IndCastInt, AgreesWithNumPy) {
  std::vector<size_t> const shape{1, 127, 1, 1, 100, 127, 120, 1};
  test::Python py;
  py.set("shape", shape);
  // No extent exceeds 127, so the one-based subscripts fit even a signed char.
  py.run("shape = shape.astype(int); subs = np.random.default_rng(1).integers(0, shape, (1000, len(shape)))");
  auto const expected = py.get<int>("np.ravel_multi_index(subs.T, shape, order='F') + 1");
  test::forEachType(RealTypes{}, [&]<class T>() {
    test::onEveryGrid([&] {
      EXPECT_TRUE(allIdentical(convert(1000, py.get<T>("subs + 1"), shape), expected));
      EXPECT_EQ(flag(), 1000);
    });
  });
}

TEST(Sub2IndCastInt, TakesEmptyMatricesAndFullTables) {
  EXPECT_TRUE(allIdentical(convert<double>(2, {}, {}), {1, 1}));
  EXPECT_TRUE(convert<double>(0, {}, {2}).empty());
  EXPECT_EQ(flag(), 1000);
  std::vector<int> row(32, 1);
  row[29] = 2;
  // All 32 extents are 2, so subscript 29 has stride 2^29. Raising it from 1 to 2 moves the index
  // from 1 to 2^29 + 1, which still fits an int although the whole shape has 2^32 cells.
  EXPECT_TRUE(allIdentical(convert(1, row, std::vector<size_t>(32, 2)), {(1 << 29) + 1}));
  EXPECT_EQ(flag(), 1000);
}

template <class T>
void expectRefused(std::initializer_list<T> subscripts, int code, size_t extent = 3) {
  for (T const bad : subscripts) {
    // The subscripts are stored by columns, so the rows are (2, 1), (1, bad) and (1, 1). The good
    // rows around the bad one must still get their indices 2 and 1.
    EXPECT_TRUE(allIdentical(convert<T>(3, {2, 1, 1, 1, bad, 1}, {2, extent}), {2, unwritten, 1})) << +bad;
    EXPECT_EQ(flag(), code) << +bad;
  }
}

TEST(Sub2IndCastInt, SkipsAndReportsBadRows) {
  // A fraction counts before the range does: 4.5 exceeds the extent 3 but gives 1001, as does
  // INFINITY.
  expectRefused<double>({0, 0.5, 2.5, 4.5, -1, NAN, INFINITY, -INFINITY}, 1001);
  expectRefused<float>({0, 2.5, NAN, INFINITY}, 1001);
  expectRefused<signed char>({0, -1}, 1001);
  expectRefused<long long>({LLONG_MIN}, 1001);
  expectRefused<unsigned>({0}, 1001);
  // Cut to 32 bits, 2^32 + 1 would become the valid subscript 1, so the range must be tested at
  // full width.
  expectRefused<double>({4, 0x1p32 + 1, 0x1p64, 1e300}, 1002);
  expectRefused<unsigned long long>({4, (1ull << 32) + 1, ~0ull}, 1002);
  // A dimension of extent 1 is missing from the tables, yet a subscript of 2 in it must be
  // refused.
  expectRefused<int>({2}, 1002, 1);
}

TEST(Sub2IndCastInt, HasAFlagOfItsOwn) {
  convert<int>(1, {0}, {2});
  // A successful run of another kernel must not clear the 1001 that the conversion left.
  Sub2Ind2DChecked::Invoker<double>()(nullptr, 0, nullptr, nullptr, nullptr, 1, 1);
  EXPECT_EQ(flag(), 1001);
  EXPECT_EQ(Sub2Ind2DChecked().getErrorFlag(nullptr), 1000);
}

// The largest size is one that Thrust sorts in parallel.
TEST(AccumulationSorts, AreStable) {
  test::Python py;
  for (size_t const n : {0, 1, 4, 300000}) {
    // Only 1000 different keys exist, negative ones among them, so 300000 elements hold many equal
    // keys. An unstable sort would show in the order of their values.
    py.run("keys = np.random.default_rng(1).integers(-500, 500, " + std::to_string(n) + ") * 70001");
    auto const keys = py.get<int>("keys"), sorted = py.get<int>("np.sort(keys)");
    auto const sources = py.get<long>("np.argsort(keys, kind='stable') + 1");

    DeviceArray<int> const alone(keys);
    AccumArrayScalarSortHelper::Invoker()(alone.data(), n);
    EXPECT_TRUE(allIdentical(alone.read(), sorted));
    test::forEachType(AccumulationTypes{}, [&]<class T>() {
      DeviceArray<int> const subs(keys);
      test::Movement const values(sizeof(T), n, sources);
      AccumArrayVectorSortHelper::Invoker<T>()(nullptr, subs.data(), values.in<T>(), n);
      EXPECT_TRUE(allIdentical(subs.read(), sorted));
      values.expectInPlace();
    });
  }
}

}  // namespace
}  // namespace gpuruntime
