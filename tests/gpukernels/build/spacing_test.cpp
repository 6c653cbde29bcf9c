/*
 * Runs the Linspace and Logspace kernels and compares their output with NumPy's and with values
 * worked out by hand. Results pass through spaced, which lets a kernel fill a new device array of
 * n elements and reads it back to the host. The random comparison accepts close results; the
 * others demand identical ones, which pins down rounding, the last point and overflow.
 */
#include "gpukernels/build/spacing.hpp"

#include "tests/gpukernels/numeric.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;

template <class Operation, class T = double>
std::vector<T> spaced(size_t n, std::type_identity_t<T> a, std::type_identity_t<T> b) {
  test::DeviceArray<T> const out(n);
  typename Operation::template Invoker<T>()(nullptr, n, out.data(), a, b);
  return out.read();
}

TEST(Spacing, AgreesWithNumPy) {
  test::expectOperators(4, {"Linspace", "Logspace"});
  test::Python py;
  test::forEachType(FloatTypes{}, [&]<class T>() {
    auto const ends = test::setRandom<T>(py, "ends", 2);
    test::onEveryGrid([&] {
      EXPECT_TRUE(
          test::allClose(py, spaced<Linspace, T>(2001, ends[0], ends[1]), "np.linspace(*ends, 2001)", 4));
      EXPECT_TRUE(
          test::allClose(py, spaced<Logspace, T>(2001, ends[0], ends[1]), "np.logspace(*ends, 2001)", 16));
    });
  });
}

TEST(Linspace, MultipliesBeforeItDivides) {
  test::Python py;
  // Fifty points span 49 steps, so point i is i * (b - a) / 49 + a, rounded in that order. The
  // last point is b itself, not a computed value.
  py.run("inner = lambda span: span * np.arange(49.0) / 49");
  EXPECT_TRUE(
      allIdentical(spaced<Linspace>(50, 0.1, 7.3), py.get<double>("np.r_[inner(7.3 - 0.1) + 0.1, 7.3]")));
  py.run("a, b = np.float32([0.1, 7.3])");
  EXPECT_TRUE(allIdentical(spaced<Linspace, float>(50, 0.1f, 7.3f),
                           py.get<float>("np.r_[np.float32(inner(b - a)) + a, b]")));
}

TEST(Linspace, EndsOnTheSecondEnd) {
  EXPECT_TRUE(spaced<Linspace>(0, 2, 3).empty());
  EXPECT_TRUE(allIdentical(spaced<Linspace>(1, 2, 3), {3}));
  EXPECT_TRUE(allIdentical(spaced<Linspace>(2, 1e20, 0.1), {1e20, 0.1}));
  // Point 0 is 0 * INFINITY / 2, hence NAN, while the last point is the second end and needs no
  // product.
  EXPECT_TRUE(allIdentical(spaced<Linspace>(3, 0, INFINITY), {NAN, INFINITY, INFINITY}));
}

TEST(Linspace, DoesNotOverflowBetweenFiniteEnds) {
  EXPECT_TRUE(allIdentical(spaced<Linspace>(3, -1e308, 1e308), {-1e308, 0, 1e308}));
  // For point 3, 3 * 1e308 would overflow before the division by 4; 2.5e307 * 3 stays finite.
  EXPECT_TRUE(allIdentical(spaced<Linspace>(5, 0, 1e308), {0, 2.5e307, 5e307, 2.5e307 * 3, 1e308}));
  EXPECT_TRUE(allIdentical(spaced<Linspace, float>(3, -3e38f, 3e38f), {-3e38f, 0, 3e38f}));
}

TEST(Logspace, IsExactForIntegralExponents) {
  EXPECT_TRUE(allIdentical(spaced<Logspace>(4, -1, 2), {0.1, 1, 10, 100}));
  EXPECT_TRUE(allIdentical(spaced<Logspace>(1, 0, -INFINITY), {0}));
  EXPECT_TRUE(allIdentical(spaced<Logspace, double2>(3, {1, 0}, {3, 0}), {{10, 0}, {100, 0}, {1000, 0}}));
}

}  // namespace
}  // namespace gpuruntime
