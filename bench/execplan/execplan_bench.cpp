// Registering rates and finding their common sample time, beside the bare GCD of Python's exact fractions.

#include <cmath>

#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/sampletime/legacy/gcd.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/python.hpp"

namespace {

using namespace tsexec::execspec;

// Registers periods as rates of a fixed-step, single-tasking application and finds their common
// period, beside Python reducing the same periods as fractions. main draws the periods in Python,
// so both sides get the same doubles in the same order.
double commonPeriod(std::vector<double> const& periods) {
  app::SingleTimeDomainApplication model(app::TimeAdvanceMode::FixedStep, app::TaskingMode::RMSSingleTasking);
  app::Handles rates;
  for (double const period : periods)
    rates.push_back(model.legacyRegisterRate(period, 0, nullptr, task::kUnassignedPriority));
  return sampletime::legacy::ComputeSampleTimeGCD(rates, &model, true)->encoding().period;
}

}  // namespace

int main() {
  test::Python py;
  // For reduced fractions the GCD is that of the numerators over the LCM of the denominators:
  // 3/500 and 9/1000 give 3/1000.
  py.run(R"(
    import functools, math
    from fractions import Fraction
    def gcd(a, b):
        return Fraction(math.gcd(a.numerator, b.numerator), math.lcm(a.denominator, b.denominator))
  )");
  for (std::string const count : {"100", "1000"}) {
    // For 100 these are the multiples of 0.003 from 0.006 to 0.303, shuffled with a fixed seed.
    // Both 2 and 3 times 0.003 occur, so the common period is 0.003.
    py.run("periods = ((np.random.default_rng(1).permutation(" + count + ") + 2) * 0.003).tolist()");
    auto const periods = py.get<double>("periods");
    double ours = 0;
    double const oursMs = bench::bestOf(5, [&] { ours = commonPeriod(periods); });
    // limit_denominator turns the double nearest 0.006 back into 3/500. The exact value of the
    // double has a huge power of two below the line and would spoil the GCD.
    double const peerMs =
        py.bestOf(5, "common = functools.reduce(gcd, (Fraction(p).limit_denominator() for p in periods))");
    bench::require(std::abs(ours - py.scalar<double>("float(common)")) < 1e-15, "the common periods differ");
    bench::report("execplan", {"register " + count + " rates and find their GCD, 1 thread",
                               "fractions.Fraction, GCD only, 1 thread", oursMs, peerMs});
  }
}
