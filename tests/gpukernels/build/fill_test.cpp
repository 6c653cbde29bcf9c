/*
 * Checks the operators that fill an array with a diagonal, a constant or a repeating index. Each
 * case invokes an operator on a device array and compares the whole array after reading it back.
 * Larger arrays are also filled on every grid, and small ones cover integer wraparound and an
 * extreme period.
 */
#include "gpukernels/build/fill.hpp"

#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::DeviceArray;

TEST(Eye, WritesOnlyTheDiagonal) {
  test::expectOperators(21, {"Eye"});
  test::forEachType(AllTypes{}, []<class T>() {
    DeviceArray<T> const matrix(12);
    // Read before the call, so the comparison also shows that elements off the diagonal keep what
    // they held.
    auto expected = matrix.read();
    typename test::HostVector<T>::value_type one{};
    if constexpr (test::TwoComponents<T>) {
      one.x = 1;
    } else {
      one = 1;
    }
    // With a stride of 4, diagonal element k lies at k * (4 + 1).
    expected[0] = expected[5] = expected[10] = one;
    Eye::Invoker<T>()(nullptr, 3, matrix.data(), 4);
    EXPECT_TRUE(matrix.read() == expected);
  });
}

TEST(Fills, CoverEveryGrid) {
  test::expectOperators(2, {"GenericOnes", "FillArrayWithRunningIndex"});
  test::Python py;
  test::onEveryGrid([&] {
    DeviceArray<ulonglong2> const pairs(2000);
    GenericOnes::Invoker<ulonglong2>()(nullptr, 2000, pairs.data(), {7, ~0ull});
    EXPECT_TRUE(allIdentical(pairs.read(), std::vector(2000, ulonglong2{7, ~0ull})));

    DeviceArray<double> const indices(2000);
    FillArrayWithRunningIndex::Invoker<double>()(nullptr, 2000, indices.data(), 3, 7, 0.5);
    // Element i is (i / 3) % 7 + 0.5: element 20 holds 6.5, and element 21 starts again at 0.5.
    EXPECT_TRUE(
        allIdentical(indices.read(), py.get<double>("np.resize(np.repeat(np.arange(7) + 0.5, 3), 2000)")));

    DeviceArray<bool> const identity(test::HostVector<bool>(800 * 800));
    Eye::Invoker<bool>()(nullptr, 800, identity.data(), 800);
    EXPECT_TRUE(allIdentical(identity.read(), py.get<unsigned char>("np.eye(800)")));
  });
}

TEST(FillArrayWithRunningIndex, WrapsAnIntAndTakesAnyPeriod) {
  DeviceArray<int> const out(3);
  FillArrayWithRunningIndex::Invoker<int>()(nullptr, 3, out.data(), 1, 3, INT_MAX - 1);
  EXPECT_TRUE(allIdentical(out.read(), {INT_MAX - 1, INT_MAX, INT_MIN}));
  // Twice this period is 2^64, which wraps to 0 in a size_t, so the operator cannot rely on that
  // product.
  FillArrayWithRunningIndex::Invoker<int>()(nullptr, 3, out.data(), 2, size_t{1} << 63, -5);
  EXPECT_TRUE(allIdentical(out.read(), {-5, -5, -4}));
}

}  // namespace
}  // namespace gpuruntime
