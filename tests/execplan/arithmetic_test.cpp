/*
 * Checks the number work beneath the legacy rates against answers reached another way: reduced
 * fractions from Python, integer divisors of tick counts, and tables written by hand. The tests
 * climb from plain doubles to registered rates. A period and offset are first classified and
 * printed, then mixes of rates are brought down to one common rate, which is compared by its
 * printed text.
 */
#include "execplan/sampletime/legacy/arithmetic.hpp"

#include <numeric>
#include <random>

#include "execplan/sampletime/legacy/gcd.hpp"
#include "execplan/sampletime/legacy/periodic.hpp"
#include "tests/execplan/support.hpp"
#include "tests/support/python.hpp"

namespace tsexec::execspec::testing {

TEST(Arithmetic, FindsTheFractionsThatPythonFinds) {
  test::Python py;
  // Unreduced pairs are wanted here: 2/4 must come back as 1, 2, just as Fraction gives it. p
  // starts at 0 to cover zero, q at 1 to avoid dividing by it.
  py.run("from fractions import Fraction\npairs = [(p, q) for p in range(60) for q in range(1, 60)]");
  std::vector<unsigned> ours;
  for (double const x : py.get<double>("[p / q for p, q in pairs] + [np.pi, np.nan]")) {
    unsigned numerator, denominator;
    GetRAT(x, &numerator, &denominator);
    ours.insert(ours.end(), {numerator, denominator});
  }
  // Pi has no exact fraction, so its expected pair is written out, and NaN must give 0/1.
  EXPECT_EQ(ours,
            py.get<unsigned>(
                "[n for p in pairs for n in Fraction(*p).as_integer_ratio()] + [80143857, 25510582, 0, 1]"));
}

TEST(Arithmetic, BaseRateIsTheExactDivisor) {
  std::mt19937 random(1);
  for (int round = 0; round < 500; ++round) {
    unsigned const factor = 1 + random() % 20;
    // gcd(0, n) is n, so the first tick count becomes the divisor.
    unsigned divisor = 0;
    double periods[4];
    for (double& period : periods) {
      // Being multiples of factor, the four tick counts share at least that divisor: 6, 9, 12 and
      // 15 ticks give 3, a base rate of 0.003.
      unsigned const ticks = factor * (1 + random() % 200);
      divisor = std::gcd(divisor, ticks);
      period = ticks * 0.001;
    }
    ASSERT_NEAR(ComputeBaseRate(4, periods), divisor * 0.001, 1e-15);
    // The periods went in at random; the call sorts the caller's array in place.
    ASSERT_TRUE(std::ranges::is_sorted(periods));
  }
}

TEST(Arithmetic, Tolerances) {
  for (double const near : {1.0, 1 + 1e-12, 1 + 2e-10})
    EXPECT_TRUE(AlmostEqual(near, 1) && AlmostEqual(1, near)) << near;
  // The limit thus lies between 2e-10 and 1e-9. 0x1p32 + 1 would look like 1 if it were cut to 32
  // bits.
  for (double const far : {1 + 1e-9, 0x1p32 + 1, 0.0, -1.0, 1e300, kInfinity, std::nan("")})
    EXPECT_FALSE(AlmostEqual(far, 1) || AlmostEqual(1, far)) << far;
  LegacySampleTime const tenth(nullptr, 0.1, 0);
  // In doubles 0.3 / 0.1 falls just below 3, so the test for a multiple has to allow for rounding.
  EXPECT_TRUE(LegacySampleTime(nullptr, 0.3, 0).isMultipleOf(tenth));
  EXPECT_FALSE(LegacySampleTime(nullptr, 0.25, 0).isMultipleOf(tenth));
}

TEST(Encoding, ClassifiesAndPrints) {
  struct Case {
    double period, offset;
    // The expected RateType as a number, or -1 for a pair that is no valid encoding.
    int type;
    std::u16string text;
  };
  for (auto const& c : {Case{-2, 3, 6, u"[-2, 3]"},
                        {-2, 3.5, -1, u"[-2, 3.5]"},
                        {-1, -1, 0, u"[-1, -1]"},
                        {-1, 0, 10, u"-1"},
                        {-1, -kInfinity, 5, u"[-1, -inf]"},
                        {-1, -2, 7, u"[-1, -2]"},
                        {0, 0, 1, u"0"},
                        {0, 1, 2, u"[0, 1]"},
                        {0, 2, -1, u"[0, 2]"},
                        {0.1 + 0.2, 1e-5, 3, u"[0.3, 1e-05]"},
                        {1, 1, -1, u"[1, 1]"},
                        {kInfinity, 0, 4, u"inf"},
                        {kInfinity, 3, -1, u"[inf, 3]"},
                        {-NAN, 0, -1, u"nan"}}) {
    RateType type{-1};
    EXPECT_EQ(rate::legacy::isValidPeriodAndOffsetEncoding(c.period, c.offset, &type), c.type >= 0);
    EXPECT_EQ(type, RateType{c.type});
    // The legacy check is narrower: [-2, 3] has type 6, so it passes above but must fail here.
    EXPECT_EQ(rate::legacy::isValidPeriodAndOffsetEncodingForLegacyRateSpec(c.period, c.offset, &type),
              (c.type >= 1 && c.type <= 4) || c.type == 10);
    EXPECT_EQ(rate::ConvertPeriodAndOffsetEncodingToVexorEvalString(c.period, c.offset), c.text);
  }
  auto const spec = Model().rate(0.1, 0.05)->legacyRateSpec();
  EXPECT_EQ((spec * 2).rateType, RateType::PeriodicDiscrete);
  EXPECT_EQ((spec * 0.25).rateType, RateType::Inherited);

  FeatureOn const on(TSFEAT_DecoupleConstantSampleTimeAndTunableParameters);
  EXPECT_EQ(text(Model().rate(-3)), "[inf, inf]");
  EXPECT_EQ(rate::LegacyRateSpec::classify(kInfinity, 0).rateType, RateType::ModelWideEvent);
}

TEST(CommonSampleTime, OfEachMix) {
  clock::ModelWideEventSource const fixed(1, true, u"fixed", EventType{}),
      varying(2, false, u"varying", EventType{});
  Model const m;
  Handle const a = m.async(u"a");
  struct Case {
    Handles rates;
    // Rows with one text expect it for both flags. discrete must stay declared before free, which
    // copies it.
    std::string discrete, free = discrete;
  };
  // Offsets count in the divisor: 1 and [1, 0.5] need 0.5, while 1 and 2 with the shared offset
  // 0.25 keep it as [1, 0.25].
  for (auto const& c :
       {Case{{m.rate(1), m.rate(1, 0.5)}, "0.5", "[0, 1]"},
        {{m.rate(1, 0.25), m.rate(1, 0.5)}, "0.25", "[0, 1]"},
        {{m.rate(1, 0.25), m.rate(2, 0.25)}, "[1, 0.25]"},
        {{m.rate(1), m.rate(0x1p34 + 1)}, "1", "[0, 1]"},
        {{m.rate(1, NAN), m.rate(2, NAN)}, "1"},
        {{m.rate(1), m.rate(0)}, "[0, 0]"},
        {{m.rate(1), m->registerContinuousVariableSampleTime(&fixed, nullptr)}, "[0, 1]"},
        {{a, m.rate(kInfinity), a}, "ASYNC: [a]"},
        {{a, m.unite({m.async(u"b"), m.async(u"c")})}, "[-1, -inf]"},
        {{m->registerModelWideEventSampleTime(&varying), m->registerModelWideEventSampleTime(&fixed)},
         "[inf, 2]"},
        {{}, "[-1, 0]"}}) {
    EXPECT_EQ(text(ComputeSampleTimeGCD(c.rates, m.app.get(), true)), c.discrete);
    EXPECT_EQ(text(ComputeSampleTimeGCD(c.rates, m.app.get(), false)), c.free);
  }

  Model const custom(CustomTasking);
  Handles const rates{custom->registerRate(2, 0, custom.task(u"A")),
                      custom->registerRate(3, 0, custom.task(u"B"))};
  EXPECT_EQ(text(ComputeSampleTimeGCD(rates, custom.app.get(), true)), "1");
  // Finding the common rate 1 must leave the tasks as they were, with no new rate bound to them.
  EXPECT_EQ(custom.plan(), "A 2; B 3");
}

}  // namespace tsexec::execspec::testing
