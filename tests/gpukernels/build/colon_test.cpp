/*
 * Runs the two range operators on device arrays and compares what they wrote with values worked
 * out by hand or in Python. Colon is given both ends and must count from the nearer one, while
 * IntColon is given only a start and a step. The two small helpers allocate the output, invoke the
 * operator and read the result back. Further cases pin down the midpoint, the rounding and the
 * conversion to integer types.
 */
#include "gpukernels/build/colon.hpp"

#include "tests/gpukernels/support.hpp"

namespace gpuruntime {

bool _forceInstantiation_(detail::Opaque& token, Colon*);

namespace {

using test::allIdentical;
using test::DeviceArray;

template <class T = double>
std::vector<T> colon(size_t n, double start, double step, double end) {
  DeviceArray<T> const out(n);
  Colon::Invoker<T>()(nullptr, n, out.data(), start, step, end);
  return out.read();
}

template <class T = double>
std::vector<T> intColon(size_t n, double start, double step) {
  DeviceArray<T> const out(n);
  IntColon::Invoker<T>()(nullptr, n, out.data(), start, step);
  return out.read();
}

TEST(Ranges, ExistForTheRealTypes) {
  EXPECT_EQ(test::exportedOperators("Colon"), 10u);
  EXPECT_EQ(test::exportedOperators("IntColon"), 10u);
  test::forEachType(RealTypes{}, []<class T>() {
    EXPECT_TRUE(allIdentical(colon<T>(4, 1, 1, 4), {1, 2, 3, 4}));
    EXPECT_TRUE(allIdentical(intColon<T>(4, 1, 3), {1, 4, 7, 10}));
    EXPECT_TRUE(colon<T>(0, 1, 1, 0).empty());
  });
  // The token holds the address of an instantiated operator, and the null pointer serves only to
  // choose the overload by its type.
  detail::Opaque token(&Colon::Invoker<double>::operator());
  EXPECT_FALSE(_forceInstantiation_(token, nullptr));
}

TEST(Colon, CountsFromBothEnds) {
  test::Python py;
  py.run("i = np.arange(2500)");
  // The first half climbs from the start and the second descends from the end: element 2499 is 0.3
  // + 249.9, and element 2500 is 500.2 - 249.9.
  auto const expected = py.get<double>("np.concatenate([0.3 + i * 0.1, (500.2 - i * 0.1)[::-1]])");
  test::onEveryGrid([&] { EXPECT_TRUE(allIdentical(colon(5000, 0.3, 0.1, 500.2), expected)); });
}

TEST(Colon, PutsTheMidpointInTheMiddle) {
  // With an odd count the middle element is the mean of the ends, (2 + 4) / 2 = 3, and the step of
  // 7 plays no part.
  EXPECT_TRUE(allIdentical(colon(1, 2, 7, 4), {3}));
  EXPECT_TRUE(allIdentical(colon(2, 2, 7, 4), {2, 4}));
  EXPECT_TRUE(allIdentical(colon(3, 0, 0.1, 0.2), {0, 0.1, 0.2}));
  EXPECT_TRUE(allIdentical(colon(3, -1e308, 1, 1e308), {-1e308, 0, 1e308}));
  // The sum of these ends overflows a double although their mean does not, so the ends cannot be
  // added before halving.
  EXPECT_TRUE(allIdentical(colon(1, 0x1p1023, 1, 0x1.8p1023), {0x1.4p1023}));
  EXPECT_TRUE(allIdentical(colon(3, NAN, 1, 3), {NAN, NAN, 3}));
}

TEST(IntColon, RoundsOnce) {
  test::Python py;
  py.run("from fractions import Fraction as F");
  // Fractions keep the product and the sum exact, so float() rounds once. Rounding the product
  // first would give other last bits.
  auto const expected = py.get<double>("[float(F(0.3) + i * F(0.1)) for i in range(2000)]");
  test::onEveryGrid([&] { EXPECT_TRUE(allIdentical(intColon(2000, 0.3, 0.1), expected)); });
}

TEST(Ranges, TruncateAndWrapOnlyTheNarrowTypes) {
  EXPECT_TRUE(allIdentical(colon<int>(2, -2.9, 0, 3e9), {-2, 2147483647}));
  // 200 wraps to 200 - 256 = -56, while 1e20 first saturates as an int, whose low byte is -1.
  EXPECT_TRUE(allIdentical(colon<signed char>(2, 200, 0, 1e20), {-56, -1}));
  EXPECT_TRUE(allIdentical(colon<unsigned char>(2, -5, 0, 300), {0, 44}));
  EXPECT_TRUE(allIdentical(colon<short>(2, 40000, 0, NAN), {-25536, 0}));
  EXPECT_TRUE(allIdentical(colon<unsigned long long>(2, -1, 0, 0x1p64), {0, ~0ull}));
  // The second element is -2^64 + 2^65 = 2^64, so the two saturate at opposite ends.
  EXPECT_TRUE(allIdentical(intColon<long long>(2, -0x1p64, 0x1p65), {LLONG_MIN, LLONG_MAX}));
}

}  // namespace
}  // namespace gpuruntime
