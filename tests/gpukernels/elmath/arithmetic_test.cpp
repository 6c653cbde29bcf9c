// Magnitudes, matrix powers and scaling.

#include "gpukernels/elmath/abs.hpp"
#include "gpukernels/elmath/matrix_power.hpp"
#include "gpukernels/elmath/scale.hpp"
#include "tests/gpukernels/numeric.hpp"

namespace gpuruntime {
namespace {

using gpucommon::ComponentOf;
using test::allClose;
using test::allIdentical;
using test::DeviceArray;
using test::setRandom;

// The exponent pack is empty for Abs and holds one double for AbsPower. It sits between the input
// and the size, as the operations expect, and complex input gives real output.
template <class Operation, class T, class... Exponent>
std::vector<ComponentOf<T>> magnitudes(std::vector<T> const& values, Exponent... p) {
  DeviceArray<T> const in(values);
  DeviceArray<ComponentOf<T>> const out(in.size());
  typename Operation::template Invoker<T>()(nullptr, out.data(), in.data(), p..., in.size());
  return out.read();
}

// The matrix is both input and output, so this also covers work in place. Only the number of
// eigenvalues is passed as a size, so the matrix must be square with that many columns.
template <class Operation, class T>
std::vector<T> scaledColumns(std::vector<T> const& vectors, std::vector<T> const& values, T s) {
  DeviceArray<T> const v(vectors), lambda(values);
  typename Operation::template Invoker<T>()(nullptr, v.data(), v.data(), lambda.data(), s, lambda.size());
  return v.read();
}

// The scalars go between the array and its size, in the order given, and the array is overwritten.
template <class Operation, class T, class... Scalars>
std::vector<T> inPlace(std::vector<T> const& values, Scalars... scalars) {
  DeviceArray<T> const x(values);
  typename Operation::template Invoker<T>()(nullptr, x.data(), scalars..., x.size());
  return x.read();
}

TEST(Arithmetic, ExistsForItsTypes) {
  test::expectOperators(4, {"Abs", "AbsPower", "MPowerMatrixScalar", "MPowerScalarMatrix", "ScaleInplace",
                            "ScaleByDoubleInplace", "NormalizeInplace"});
  test::expectOperators(10, {"TimesInplace", "ReciprocalTimesInplace"});
}

TEST(Arithmetic, AgreesWithNumPy) {
  test::Python py;
  test::forEachType(FloatTypes{}, [&]<class T>() {
    // The names given here are the Python variables that the expressions below use, so the two
    // must be changed together.
    auto const x = setRandom<T>(py, "x", 260 * 260);
    auto const lambda = setRandom<T>(py, "values", 260);
    T const s = setRandom<T>(py, "s", 1)[0];
    // Column-major order makes NumPy's broadcasting scale column j by values[j], as the kernels
    // do.
    py.run("v = x.reshape(260, 260, order='F')");
    test::onEveryGrid([&] {
      EXPECT_TRUE(allClose(py, magnitudes<Abs>(x), "abs(x)", 2));
      EXPECT_TRUE(allClose(py, magnitudes<AbsPower>(x, 1.5), "abs(x) ** 1.5", 4));
      EXPECT_TRUE(allClose(py, scaledColumns<MPowerMatrixScalar>(x, lambda, s), "v * values ** s", 16));
      EXPECT_TRUE(allClose(py, scaledColumns<MPowerScalarMatrix>(x, lambda, s), "v * s ** values", 16));
      // The three scaling operations with a divisor divide by it rather than multiply. The last
      // argument is the tolerance, which is widest for the matrix powers.
      EXPECT_TRUE(allClose(py, inPlace<ScaleInplace>(x, s), "x / s", 4));
      EXPECT_TRUE(allClose(py, inPlace<TimesInplace>(x, s), "x * s", 4));
      EXPECT_TRUE(allClose(py, inPlace<ReciprocalTimesInplace>(x, s), "s / x", 4));
      EXPECT_TRUE(allClose(py, inPlace<ScaleByDoubleInplace>(x, 0.3), "x / 0.3", 2));
      EXPECT_TRUE(allClose(py, inPlace<NormalizeInplace>(x, 1.1, 0.3), "(x - 1.1) / 0.3", 2));
    });
  });
}

// An infinite part outweighs a NaN in the other part. The parts 3 * 2^1000 and 4 * 2^1000 must
// give 5 * 2^1000 although their squares overflow, and the small pair likewise although its
// squares vanish.
TEST(Abs, HandlesExtremeValues) {
  EXPECT_TRUE(allIdentical(magnitudes<Abs, double>({-0.0, -INFINITY, NAN}), {0, INFINITY, NAN}));
  EXPECT_TRUE(allIdentical(
      magnitudes<Abs, double2>({{INFINITY, NAN}, {NAN, 1}, {0x3p1000, -0x4p1000}, {0x3p-1000, 0x4p-1000}}),
      {INFINITY, NAN, 0x5p1000, 0x5p-1000}));
  // Exponent 0 gives 1 even for NaN, as pow does.
  EXPECT_TRUE(allIdentical(magnitudes<AbsPower, double>({NAN, -3}, 0.0), {1, 1}));
  EXPECT_TRUE(allIdentical(magnitudes<AbsPower, float>({-2, 0.5, -1}, 1e300), {INFINITY, 0, 1}));
}

// Each eigenvalue power scales one column: (-2)^3 = -8 turns {1, 2} into {-8, -16}, and 4^3 = 64
// turns {3, 4} into {192, 256}. With exponent 0.5, only the column of -2 becomes NaN.
TEST(MatrixPower, GivesNaNForARealRootOfANegativeEigenvalue) {
  EXPECT_TRUE(
      allIdentical(scaledColumns<MPowerMatrixScalar, double>({1, 2, 3, 4}, {-2, 4}, 3), {-8, -16, 192, 256}));
  EXPECT_TRUE(
      allIdentical(scaledColumns<MPowerMatrixScalar, double>({1, 2, 3, 4}, {-2, 4}, 0.5), {NAN, NAN, 6, 8}));
}

TEST(Scaling, SaturatesIntegerProductsAndTruncatesQuotients) {
  test::forEachType(TypeList<signed char, short, int>{}, []<class T>() {
    constexpr T low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
    EXPECT_TRUE(allIdentical(inPlace<TimesInplace, T>({low, high, 5}, T{-2}), {high, low, -10}));
    // 7 / 2 is cut to 3 and 7 / -2 to -3, both towards zero. Division of a positive number by zero
    // gives the highest value.
    EXPECT_TRUE(allIdentical(inPlace<ReciprocalTimesInplace, T>({2, -2, 0}, T{7}), {3, -3, high}));
    // Both quotients are expected to be the lowest value: low / -1 is one more than the type can
    // hold, and low / 0 saturates downwards.
    EXPECT_TRUE(allIdentical(inPlace<ReciprocalTimesInplace, T>({-1, 0}, low), {low, low}));
    EXPECT_TRUE(allIdentical(inPlace<ReciprocalTimesInplace, T>({0}, T{0}), {0}));
  });
  test::forEachType(TypeList<unsigned char, unsigned short, unsigned>{}, []<class T>() {
    constexpr T high = std::numeric_limits<T>::max();
    EXPECT_TRUE(allIdentical(inPlace<TimesInplace, T>({high, 1, 0}, high), {high, high, 0}));
    EXPECT_TRUE(allIdentical(inPlace<ReciprocalTimesInplace, T>({2, high, 0}, T{7}), {3, 0, high}));
  });
}

TEST(Scaling, DividesComplexValuesOnAxesAndDiagonals) {
  struct Case {
    double2 dividend, divisor, quotient;
  };
  // Zero, axis and diagonal divisors each get cases. With 2^1023 in both parts, the squared
  // magnitude of the divisor would overflow, yet the quotient must be exactly 0.5 - 0.5i. A NaN in
  // one part of the divisor spoils both parts of the result.
  for (Case const& c : std::initializer_list<Case>{
           {{1, 0}, {0, 0}, {INFINITY, 0}},
           {{0, 3}, {-2, 0}, {0, -1.5}},
           {{1, 1}, {0, 2}, {0.5, -0.5}},
           {{0, 4}, {0, 2}, {2, 0}},
           {{1, 0}, {0, -2}, {0, 0.5}},
           {{3, 1}, {-2, 2}, {-0.5, -1}},
           {{0x1p1023, 0}, {0x1p1023, 0x1p1023}, {0.5, -0.5}},
           {{1, 1}, {NAN, 1}, {NAN, NAN}},
       }) {
    EXPECT_TRUE(allIdentical(inPlace<ScaleInplace, double2>({c.dividend}, c.divisor), {c.quotient}))
        << c.dividend << " / " << c.divisor;
  }
}

}  // namespace
}  // namespace gpuruntime
