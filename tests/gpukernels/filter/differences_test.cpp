// Differences, and the addition of a subarray.

#include "gpukernels/filter/add_subarray.hpp"
#include "gpukernels/filter/diff.hpp"
#include "tests/gpukernels/numeric.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::DeviceArray;

// Here length counts the differences along the dimension, so a line holds length + 1 values: 1001
// values with length 6 make 1001 / 7 * 6 = 858 results. The stride is the distance between
// neighbours in that dimension.
template <class T>
std::vector<T> diff(std::vector<T> const& values, size_t stride, size_t length) {
  DeviceArray<T> const in(values), out(values.size() / (length + 1) * length);
  Diff::Invoker<T>()(nullptr, out.data(), in.data(), stride, length, out.size());
  return out.read();
}

TEST(Diff, AgreesWithNumPyAlongEachDimension) {
  test::expectOperators(12, {"Diff"});
  test::Python py;
  test::forEachType(FloatTypes{}, [&]<class T>() {
    auto const x = test::setRandom<T>(py, "x", 7 * 11 * 13);
    py.run("x = x.reshape(7, 11, 13, order='F')");
    test::onEveryGrid([&] {
      // In column-major order, neighbours lie 1, 7 and 7 * 11 = 77 elements apart along the three
      // dimensions.
      EXPECT_TRUE(allIdentical(diff(x, 1, 6), py.get<T>("np.diff(x, axis=0)")));
      EXPECT_TRUE(allIdentical(diff(x, 7, 10), py.get<T>("np.diff(x, axis=1)")));
      EXPECT_TRUE(allIdentical(diff(x, 77, 12), py.get<T>("np.diff(x, axis=2)")));
      // A dimension of one value has no differences, so the output is empty.
      EXPECT_TRUE(diff(x, 1, 0).empty());
    });
  });
}

TEST(Diff, SaturatesIntegers) {
  test::forEachType(TypeList<signed char, short, int, long long>{}, []<class T>() {
    constexpr T low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
    // For signed char, 0 - -128 is 128 and is held at 127, while -2 - 127 is -129 and is held at
    // -128. The last three differences fit and must come out exact.
    EXPECT_TRUE(allIdentical(diff<T>({low, 0, high, -2, -5, low, -2}, 1, 6),
                             {high, high, low, -3, low + 5, high - 1}));
  });
  test::forEachType(TypeList<unsigned char, unsigned short, unsigned, unsigned long long>{}, []<class T>() {
    constexpr T high = std::numeric_limits<T>::max();
    // Unsigned differences below zero become 0 instead of wrapping, as 3 - 5 does.
    EXPECT_TRUE(allIdentical(diff<T>({5, 3, high, 0, high}, 1, 4), {0, high - 3, 0, high}));
  });
}

TEST(AddSubarrayInPlace, AddsIntoTheLeadingCorner) {
  test::expectOperators(4, {"AddSubarrayInPlace"});
  using Extents = std::vector<size_t>;
  Extents const bigDims{9, 11, 20};
  test::Python py;
  test::forEachType(FloatTypes{}, [&]<class T>() {
    // The list covers a block as large as the array, blocks short in one dimension, a single
    // element, an empty block that must change nothing, and no dimensions at all.
    for (Extents const& dims : {bigDims, {7, 11, 20}, {9, 4, 20}, {9, 11, 2}, {5, 1, 1}, {9, 0, 20}, {}}) {
      SCOPED_TRACE(testing::PrintToString(dims));
      // With no dimensions the operator still adds one element, which NumPy is given as a 1 by 1
      // by 1 block.
      py.set("dims", dims.empty() ? Extents{1, 1, 1} : dims);
      auto const before = test::setRandom<T>(py, "big", 9 * 11 * 20);
      DeviceArray<T> const small(test::setRandom<T>(py, "small", py.scalar<size_t>("dims.prod()")));
      py.run("big = big.reshape(9, 11, 20, order='F')");
      py.run("big[:dims[0], :dims[1], :dims[2]] += small.reshape(dims, order='F')");
      test::onEveryGrid([&] {
        // The operator adds in place, so each grid needs a new copy; otherwise the sums would pile
        // up.
        DeviceArray<T> const big(before);
        AddSubarrayInPlace::Invoker<T>()(nullptr, big.data(), bigDims.data(), dims.size(), small.data(),
                                         dims.data(), 0);
        EXPECT_TRUE(allIdentical(big.read(), py.get<T>("big")));
      });
    }
  });
}

}  // namespace
}  // namespace gpuruntime
