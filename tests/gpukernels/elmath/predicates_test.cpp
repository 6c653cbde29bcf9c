/*
 * Checks the elementwise tests for NaN, infinity, zero and sign on hand-picked values, on random
 * values against NumPy, and on each element type. The cases go through answers, which runs one
 * operator over a device array and reads its output back.
 */
#include "gpukernels/elmath/predicates.hpp"

#include "tests/gpukernels/special_values.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray, test::Doubles, test::Logicals, test::inf, test::nan;

// Out must be named as double for the Flag operators, which write 0 or 1 as doubles; the others
// write bool.
template <class Operation, class Out = bool, class T>
test::HostVector<Out> answers(DeviceArray<T> const& in) {
  DeviceArray<Out> const out(in.size());
  typename Operation::template Invoker<T>()(nullptr, out.data(), in.data(), in.size());
  return out.read();
}

// The input must hold a zero, a finite non-zero value, a NaN and an infinity, in that order,
// because the expected lists go by position.
template <class T>
void checkSpecialValues(DeviceArray<T> const& zeroOneNanInf) {
  EXPECT_EQ(answers<IsNaN>(zeroOneNanInf), (Logicals{0, 0, 1, 0}));
  EXPECT_EQ(answers<IsInf>(zeroOneNanInf), (Logicals{0, 0, 0, 1}));
  EXPECT_EQ(answers<IsNaNOrInf>(zeroOneNanInf), (Logicals{0, 0, 1, 1}));
  EXPECT_EQ(answers<IsNonZero>(zeroOneNanInf), (Logicals{0, 1, 1, 1}));
  EXPECT_EQ(answers<IsNeitherZeroNorNaN>(zeroOneNanInf), (Logicals{0, 1, 0, 1}));
  EXPECT_EQ((answers<FlagNonZero, double>(zeroOneNanInf)), (Doubles{0, 1, 1, 1}));
}

TEST(Predicates, KnowTheSpecialValues) {
  checkSpecialValues<double>({-0.0, 1, nan, -inf});
  checkSpecialValues<float>({-0.0, 1, nan, INFINITY});
  // One part is enough to make a complex value non-zero, NaN or infinite, so the telling part is
  // the imaginary one here and mostly the real one in the next line.
  checkSpecialValues<double2>({{0, -0.0}, {0, 1}, {1, nan}, {0, inf}});
  checkSpecialValues<float2>({{-0.0, 0}, {1, 0}, {nan, 0}, {-INFINITY, 1}});
  // An infinite part counts even when the other part is NaN.
  EXPECT_EQ(answers<IsInf>(DeviceArray<double2>{{inf, nan}, {nan, nan}}), (Logicals{1, 0}));
  // The sign bit alone does not make a value negative: -0.0 and -nan both give 0.
  EXPECT_EQ((answers<FlagNegative, double>(DeviceArray<double>{-0.0, -nan, -inf})), (Doubles{0, 0, 1}));
}

TEST(Predicates, MatchNumPyOnEveryGrid) {
  test::Python py;
  py.run("x = np.random.default_rng(1).choice([0, -0.0, 2, -2, np.nan, np.inf, -np.inf], 2000)");
  test::onEveryGrid([&] {
    DeviceArray<double> const x(py.get<double>("x"));
    EXPECT_EQ(answers<IsNaN>(x), py.get<unsigned char>("np.isnan(x)"));
    EXPECT_EQ(answers<IsInf>(x), py.get<unsigned char>("np.isinf(x)"));
    EXPECT_EQ(answers<IsNaNOrInf>(x), py.get<unsigned char>("~np.isfinite(x)"));
    EXPECT_EQ(answers<IsNonZero>(x), py.get<unsigned char>("x != 0"));
    // A comparison with NaN is false, so this expression rejects NaN as well as both zeros.
    EXPECT_EQ(answers<IsNeitherZeroNorNaN>(x), py.get<unsigned char>("abs(x) > 0"));
    EXPECT_EQ((answers<FlagNonZero, double>(x)), py.get<double>("x != 0"));
    EXPECT_EQ((answers<FlagNegative, double>(x)), py.get<double>("x < 0"));
  });
}

TEST(Predicates, ExistForTheirTypes) {
  test::forEachType(AllTypes{}, []<class T>() {
    DeviceArray<T> const in(test::elements<T>({0, 5, -1}));
    EXPECT_EQ(answers<IsNonZero>(in), (Logicals{0, 1, 1}));
    EXPECT_EQ(answers<IsNeitherZeroNorNaN>(in), (Logicals{0, 1, 1}));
    EXPECT_EQ((answers<FlagNonZero, double>(in)), (Doubles{0, 1, 1}));
    if constexpr (std::is_arithmetic_v<T>) {
      // An unsigned type cannot hold -1, so the last flag is expected to be 1 just for signed
      // types.
      EXPECT_EQ((answers<FlagNegative, double>(in)), (Doubles{0, 0, std::is_signed_v<T>}));
    }
  });
  test::expectOperators(4, {"IsNaN", "IsInf", "IsNaNOrInf"});
  test::expectOperators(21, {"IsNonZero", "IsNeitherZeroNorNaN", "FlagNonZero"});
  test::expectOperators(11, {"FlagNegative"});
}

}  // namespace
}  // namespace gpuruntime
