/*
 * Checks the IIR filter against SciPy over types, orders, layouts, initial states and coefficient
 * counts, by way of checkFilter. Two further tests call the operator directly, for exact rounding
 * and for an empty signal, where a comparison within a tolerance would not do.
 */
#include "tests/gpukernels/filter/iir_check.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::checkFilter;
using test::DeviceArray;
using test::filterOfOrder;
using enum test::InitialState;

// Values of lower from 0 to 9 become orders 1 to 10, each with a full set of order + 1
// coefficients. Even orders are run interleaved and odd ones not.
template <class T, int... lower>
void checkOrders(std::integer_sequence<int, lower...>) {
  (checkFilter<T>(filterOfOrder<T, lower + 1>, lower + 1, {lower + 2, lower + 2, 30, 3, 2, lower % 2, Own}),
   ...);
}

TEST(IIRFilter, AgreesWithSciPyForEveryTypeAndOrder) {
  test::expectOperators(40, {"IIRFilter"});
  test::forEachType(FloatTypes{}, []<class T>() { checkOrders<T>(std::make_integer_sequence<int, 10>()); });
}

TEST(IIRFilter, TakesEveryLayoutAndInitialState) {
  for (bool const interleaved : {false, true}) {
    for (auto const initial : {None, Shared, Own}) {
      checkFilter<double>(filterOfOrder<double, 3>, 3, {4, 4, 11, 200, 3, interleaved, initial});
    }
  }
}

TEST(IIRFilter, PadsAndCutsItsCoefficients) {
  // Order 3 uses four coefficients of each kind: here b is padded and a is cut, and in the next
  // line the reverse.
  checkFilter<double>(filterOfOrder<double, 3>, 3, {2, 9, 20, 1, 1, false, None});
  checkFilter<double>(filterOfOrder<double, 3>, 3, {9, 1, 20, 1, 1, false, None});
}

TEST(IIRFilter, MultipliesByTheReciprocalAndFusesOnlyTheInputTerms) {
  std::vector<double> const b{0.3, 0.7, 0.1}, a{49, 11, -5}, x = test::randomValues<double>(200);
  // Multiplying by a rounded 1 / 49 can differ in the last bit from dividing by 49, and the
  // comparison below is exact.
  double const r = 1 / a[0];
  std::vector<double> expected, z(2);
  for (double const sample : x) {
    double const y = expected.emplace_back(std::fma(b[0] * r, sample, z[0]));
    // The input term is fused with the older state, while the feedback product is rounded before
    // it is subtracted. Both new states are computed before z is assigned, so z[1] is still the
    // old one.
    z = {std::fma(b[1] * r, sample, z[1]) - a[1] * r * y, b[2] * r * sample - a[2] * r * y};
  }
  DeviceArray<double> const numerator(b), denominator(a), in(x), y(x.size());
  IIRFilter::Invoker<double, FilterOrder<2>>()(nullptr, y.data(), nullptr, numerator.data(),
                                               denominator.data(), in.data(), nullptr, 3, 3, x.size(), 1, 1,
                                               1, 0);
  EXPECT_TRUE(allIdentical(y.read(), expected));
}

TEST(IIRFilter, PassesTheStateOnThroughAnEmptySignal) {
  DeviceArray<double> const one{1.0}, zi{5.0, 6.0}, zf(2);
  // With a length of 0 there are no samples to read or write, so x and y may be null, yet zf must
  // still receive zi.
  IIRFilter::Invoker<double, FilterOrder<2>>()(nullptr, nullptr, zf.data(), one.data(), one.data(), nullptr,
                                               zi.data(), 1, 1, 0, 1, 1, 1, 0);
  EXPECT_TRUE(allIdentical(zf.read(), {5, 6}));
}

}  // namespace
}  // namespace gpuruntime
