// The solver's rules: construction, parameters, the order of calls, and failures.

#include <gmock/gmock.h>
#include <malloc.h>

#include <cmath>

#include "daesolver/daskr.hpp"
#include "tests/daesolver/problems.hpp"
#include "tests/support/errors.hpp"

namespace test {
namespace {

using dae::daskr::DASKR;
using dae::daskr::Info;
using dae::kernel::solver::Parameters;
using dae::kernel::util::Value;
using testing::ElementsAre;
using testing::Pair;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The operation and the return code.
std::vector<std::string> runTimeErrorOf(std::function<void()> const& action) {
  Message const error = errorOf(action);
  EXPECT_EQ(error.id, "Dae:DASKR:RunTimeError");
  return error.arguments;
}

// Signed: negative on a backward run, and zero after a reset.
double lastStep(Solver const& solver) { return solver.timeRange().second - solver.timeRange().first; }

TEST(Construction, RejectsIncompleteEquationsAndWrongOptions) {
  Equations uncounted = decay();
  uncounted.count.reset();
  EXPECT_THROW(DASKR{uncounted}, std::invalid_argument);
  Equations withoutRhs = decay();
  withoutRhs.rhs.reset();
  EXPECT_THROW(DASKR{withoutRhs}, std::invalid_argument);

  DASKR::Options options = DASKR::create_info(decay());
  EXPECT_EQ(options, (DASKR::Options{0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // One option fewer than the twenty that create_info() returns.
  EXPECT_THROW(DASKR(decay(), DASKR::Options(19)), std::invalid_argument);
  // These equations have no Jacobian, so an option that announces one contradicts them.
  options[Info::kJacobian] = 1;
  EXPECT_THROW(DASKR(decay(), options), std::invalid_argument);
}

// Construction and reset accept a system without equations; the refusal comes from the integrator
// at the first step.
TEST(Construction, NoEquationsCannotStep) {
  DASKR solver(decay(0));
  EXPECT_EQ(solver.relTol(), DASKR::DEFAULT_RTOL);
  solver.reset(decayStart(0, 0));
  EXPECT_THAT(runTimeErrorOf([&] { solver.step(1); }), ElementsAre("step()", "-33"));
}

TEST(Construction, CloneKeepsOnlyEquationsAndOptions) {
  DASKR original(decay());
  original.setRelTol(1e-7);
  original.setMaxOrder(2);
  original.reset(decayStart());
  original.step(1);
  {
    auto const clone = boost::dynamic_pointer_cast<DASKR>(original.clone());
    EXPECT_EQ(clone->options(), original.options());
    // The option is copied from a run in progress, but the clone has no run to continue and still
    // asks for a reset.
    EXPECT_EQ(clone->options()[Info::kContinue], 1);
    EXPECT_EQ(clone->relTol(), 1e-3);
    // Zero means that no maximum was set; setMaxOrder() itself refuses it.
    EXPECT_EQ(clone->maxOrder(), 0U);
    EXPECT_ERROR_ID(clone->step(1), "Dae:DASKR:StepWithoutReset");
    clone->reset(decayStart(5));
    // The clone runs backwards from 5 to 4 while the original waits in mid-run. The original must
    // then go on undisturbed, even though the clone has been destroyed by that time, so the two
    // may not share working storage.
    stepTo(*clone, 4);
  }
  stepTo(original, 1);
  EXPECT_NEAR(original.state()[0], std::exp(-1), 1e-4);
}

TEST(Parameters, AreCheckedAndStored) {
  DASKR solver(decay());
  // The step sizes lose their sign when stored, -0.5 becoming 0.5, but the relative tolerance
  // keeps its own and is read back as -0.01.
  solver.set({{Parameters::relTolKey_s, -0.01},
              {Parameters::maxStepSizeKey_s, -0.5},
              {Parameters::maxOrderKey_s, 5UL}});
  solver.setInitialStepSize(-0.25);

  // The values just outside the accepted range of 1 to 5.
  for (unsigned long const order : {0, 6})
    EXPECT_ERROR_ID(solver.setMaxOrder(order), "Dae:DASKR:InvalidMaxOrder");
  // The limit applies to the magnitude, so the negative value is refused as too small as well.
  for (double const r : {1e-14, -1e-14}) EXPECT_ERROR_ID(solver.setRelTol(r), "Dae:DASKR:RelTolTooSmall");
  EXPECT_ERROR_ID(solver.setMaxStepSize(-0.0), "Dae:DASKR:InvalidMaxStepSize");
  EXPECT_ERROR_ID(solver.setInitialStepSize(0), "Dae:DASKR:InvalidInitialStepSize");
  EXPECT_THROW(solver.set({{"Colour", 1.0}}), std::invalid_argument);
  // The order is an unsigned long; a double is refused even when it holds a whole number.
  EXPECT_THROW(solver.set({{Parameters::maxOrderKey_s, 1.0}}), std::invalid_argument);
  EXPECT_THROW(solver.sensitivityState(), std::logic_error);

  // Reading the values after the refused calls shows that a rejected value does not replace the
  // stored one.
  EXPECT_EQ(solver.parameter(Parameters::relTolKey_s), Value(-0.01));
  EXPECT_EQ(solver.parameter(Parameters::maxStepSizeKey_s), Value(0.5));
  EXPECT_EQ(solver.parameter(Parameters::maxOrderKey_s), Value(5UL));
  EXPECT_EQ(solver.initialStepSize(), 0.25);
  // This is 100 times the spacing of the doubles at 1, about 2.22e-16. It is accepted, while 1e-14
  // above was not.
  EXPECT_NO_THROW(solver.setRelTol(2.220446049250313e-14));
}

TEST(Parameters, MaxStepSizeHoldsFromTheNextStep) {
  DASKR solver(decay());
  solver.reset(decayStart());
  while (lastStep(solver) < 0.1) solver.step(100);
  // The steps have grown to at least 0.1 by now, so the limit must cut the very next one, without
  // a reset.
  solver.setMaxStepSize(0.01);
  for (int i = 0; i < 20; ++i) {
    solver.step(100);
    ASSERT_NEAR(lastStep(solver), 0.01, 1e-9);
  }
  // Infinity lifts the limit. The step size recovers by degrees, so three steps are allowed for it
  // to pass 0.015.
  solver.setMaxStepSize(kInfinity);
  for (int i = 0; i < 3; ++i) solver.step(100);
  EXPECT_GT(lastStep(solver), 0.015);
}

TEST(Parameters, MaxOrderChangesInMidRunAndTheCountsGoOn) {
  DASKR solver(decay());
  solver.setRelTol(1e-7);
  solver.reset(decayStart());
  stepTo(solver, 1);
  // Kept to show that the change of order does not set the count back: after one more step it must
  // be higher than this, not start again from zero.
  unsigned long const updates = solver.numJacobianUpdates();

  solver.setMaxOrder(1);
  solver.step(2);
  EXPECT_GT(solver.numJacobianUpdates(), updates);
  // At this tolerance a method of order 1 needs more than 1000 steps for the rest of the unit
  // interval; with order 5 allowed again, fewer than 200 cover the next one.
  EXPECT_GT(stepTo(solver, 2), 1000);
  solver.setMaxOrder(5);
  EXPECT_LT(stepTo(solver, 3), 200);
  EXPECT_NEAR(solver.state()[0], std::exp(-3), 1e-4);
}

TEST(Parameters, InitialStepSizeWaitsForARestart) {
  DASKR solver(decay());
  // Resets but does not restart, which is the difference this test is about.
  auto const firstStep = [&](double target) {
    solver.reset(decayStart());
    solver.step(target);
    return lastStep(solver);
  };
  solver.setInitialStepSize(1e-5);
  EXPECT_EQ(firstStep(1), 1e-5);
  solver.setInitialStepSize(1e-7);
  // The new size of 1e-7 is not in use yet: reset() keeps the old 1e-5 and the target only gives
  // it its sign. After restart() the new size applies.
  EXPECT_EQ(firstStep(-1), -1e-5);
  solver.restart();
  EXPECT_EQ(firstStep(1), 1e-7);
}

TEST(Reset, AsksForTheAbsoluteTolerances) {
  std::vector<double> given;
  Vector answer = vectorOf({0.5});
  Equations equations = decay(3);
  // The vector arrives holding the tolerances in force, which the test records before it
  // overwrites them. Time and state are those passed to reset().
  equations.absTol = [&](Vector& tolerances, double t, Vector const& y) {
    EXPECT_EQ(t, 7);
    EXPECT_THAT(valuesOf(y), ElementsAre(1, 1, 1));
    given = valuesOf(tolerances);
    tolerances = answer;
  };
  DASKR solver(equations);
  solver.reset(decayStart(7, 3));
  // Before the function has answered once, the tolerances are 1e-6 for each equation.
  EXPECT_THAT(given, ElementsAre(1e-6, 1e-6, 1e-6));
  answer = vectorOf({1, 2, 3});
  solver.reset(decayStart(7, 3));
  // The single answer 0.5 from the first reset was spread over the three equations.
  EXPECT_THAT(given, ElementsAre(0.5, 0.5, 0.5));
  answer = vectorOf({8, 9});
  // Two values fit neither one nor three equations. The second round shows that the refused answer
  // was not kept: the function is again given 1, 2, 3.
  for (int i = 0; i < 2; ++i) {
    EXPECT_ERROR_ID(solver.reset(decayStart(7, 3)), "Dae:Solver:AbsTolIncorrectSize");
    EXPECT_THAT(given, ElementsAre(1, 2, 3));
  }

  equations.absTol.reset();
  // A missing tolerance function is no obstacle to construction. It is reported by reset(), and
  // the solver then still counts as not reset.
  DASKR without(equations);
  EXPECT_ERROR_ID(without.reset(decayStart(7, 3)), "Dae:Solver:MissingAbsTolFun");
  EXPECT_ERROR_ID(without.step(8), "Dae:DASKR:StepWithoutReset");
}

TEST(Reset, RejectsVectorsOfAnotherLengthAndChangesNothing) {
  DASKR solver(decay(2));
  solver.reset(decayStart(0, 2));
  // First the state has the wrong length, then the derivative. Time and values differ from those
  // in place, so taking over even a part of them would show below.
  EXPECT_THROW(solver.reset({1, Vector(1, 5.0), Vector(2, 0.0)}), std::invalid_argument);
  EXPECT_THROW(solver.reset({1, Vector(2, 5.0), Vector(3, 0.0)}), std::invalid_argument);
  EXPECT_THAT(solver.timeRange(), Pair(0, 0));
  EXPECT_THAT(valuesOf(solver.state()), ElementsAre(1, 1));
}

TEST(Stepping, NeedsAResetAndRepeatsItselfAfterARestart) {
  DASKR solver(decay());
  std::vector<std::vector<double>> runs;
  // Two runs with two resets each give four entries, and they must agree exactly. A Jacobian count
  // carried over from one reset to the next would break this. The checks at the top hold for a new
  // solver and a restarted one alike.
  for (int run = 0; run < 2; ++run) {
    EXPECT_THAT(solver.timeRange(), Pair(-kInfinity, -kInfinity));
    EXPECT_EQ(solver.numJacobianUpdates(), 0U);
    EXPECT_ERROR_ID(solver.step(1), "Dae:DASKR:StepWithoutReset");
    EXPECT_ERROR_ID(interpolated(solver, 0, 1), "Dae:DASKR:InterpolateWithoutReset");
    // Order 2 is reported as invalid even without a reset, so the order is checked first.
    EXPECT_ERROR_ID(interpolated(solver, 0, 2), "Dae:DASKR:InterpolateInvalidDerivativeOrder");
    for (int reset = 0; reset < 2; ++reset) {
      solver.reset(decayStart());
      // Until the first step there is nothing to interpolate, and the start values come back for
      // any time, even 5.
      EXPECT_EQ(interpolated(solver, 5, 0)[0], 1);
      EXPECT_EQ(interpolated(solver, 5, 1)[0], -1);
      double const steps = stepTo(solver, 2);
      runs.push_back({steps, solver.state()[0], static_cast<double>(solver.numJacobianUpdates())});
    }
    solver.restart();
  }
  EXPECT_THAT(runs, testing::Each(runs[0]));
}

TEST(Stepping, KeepsItsDirectionAndInterpolatesOnlyWithinTheLastStep) {
  for (double const sign : {1, -1}) {
    DASKR solver(decay());
    solver.reset(decayStart());
    solver.step(sign);
    auto const [start, end] = solver.timeRange();
    // The end itself leaves no distance to cover; the other two targets lie behind it, half way
    // back and on the far side of the start.
    for (double const target : {end, end / 2, -sign}) {
      EXPECT_ERROR_ID(solver.step(target), "Dae:DASKR:InvalidStepDirection");
    }
    // One time lies beyond the end of the step, the other before its start at 0.
    for (double const t : {2 * end, -end}) {
      EXPECT_ERROR_ID(interpolated(solver, t), "Dae:DASKR:InvalidInterpolationPoint");
    }
    // NaN passes the solver's own range check, so the refusal comes from the integrator and has
    // another form.
    EXPECT_THAT(runTimeErrorOf([&] { interpolated(solver, kNaN); }), ElementsAre("interpolate()", "-33"));
    EXPECT_EQ(interpolated(solver, start)[0], 1);
    EXPECT_EQ(interpolated(solver, end)[0], solver.state()[0]);
    solver.step(sign);
    EXPECT_EQ(solver.timeRange().first, end);
  }
}

TEST(Stepping, TowardsAnInfiniteTargetAlsoFromRest) {
  // From 0 the solution never moves, so neither the state nor an infinite target offers a scale
  // for the first step.
  for (double const y0 : {1, 0}) {
    for (double const target : {kInfinity, -kInfinity}) {
      DASKR solver(decay());
      solver.reset({0, vectorOf({y0}), vectorOf({-y0})});
      for (int i = 0; i < 5; ++i) solver.step(target);
      double const t = solver.timeRange().second;
      ASSERT_TRUE(std::isfinite(t));
      // Positive only if the time moved towards the target; a time still at 0 would give NaN and
      // fail.
      EXPECT_GT(t * target, 0);
      EXPECT_NEAR(solver.state()[0], y0 == 0 ? 0 : std::exp(-t), 1e-3);
    }
  }
}

TEST(Stepping, MemoryDoesNotGrow) {
  auto const exercise = [](int rounds) {
    for (int round = 0; round < rounds; ++round) {
      DASKR solver(decay(5));
      for (int run = 0; run < 4; ++run) {
        // Two of the four runs follow a restart, so storage replaced by restart() and by repeated
        // resets is measured as well.
        if (run == 2) solver.restart();
        solver.reset(decayStart(0, 5));
        stepTo(solver, 1);
      }
    }
    return mallinfo2().uordblks;
  };
  // Two rounds first let the allocator fill its caches. The 50 rounds after them may then add less
  // than 20,000 bytes, or 400 a round, so even a small loss in each round shows.
  std::size_t const before = exercise(2);
  EXPECT_LT(exercise(50), before + 20'000);  // the allocator caches a little
}

TEST(Failure, TheIntegratorRefusesWhatTheSettersLetThrough) {
  // NaN gets through the setters, and a negative relative tolerance is stored as it stands. The
  // error therefore appears at the first step, which leaves the time at 0.
  std::function<void(DASKR&)> const mistakes[] = {
      [](DASKR& solver) { solver.setRelTol(-0.01); },
      [](DASKR& solver) { solver.setRelTol(kNaN); },
      [](DASKR& solver) { solver.setMaxStepSize(kNaN); },
      [](DASKR& solver) { solver.setInitialStepSize(kNaN); },
  };
  for (auto const& mistake : mistakes) {
    DASKR solver(decay());
    mistake(solver);
    solver.reset(decayStart());
    EXPECT_THAT(runTimeErrorOf([&] { solver.step(1); }), ElementsAre("step()", "-33"));
    EXPECT_THAT(solver.timeRange(), Pair(0, 0));
  }
}

TEST(Failure, RestartDropsTheCallersOptions) {
  DASKR::Options options = DASKR::create_info(decay());
  // The constructor accepts the banded option although no bandwidths are given; the integrator
  // refuses it. After restart() the options are those the equations call for, and the same step
  // succeeds.
  options[Info::kBanded] = 1;
  DASKR solver(decay(), options);
  solver.reset(decayStart());
  EXPECT_THAT(runTimeErrorOf([&] { solver.step(1); }), ElementsAre("step()", "-33"));
  solver.restart();
  solver.reset(decayStart());
  EXPECT_NO_THROW(solver.step(1));
}

TEST(Failure, UnsolvableProblemsEndAndLeaveTheLastGoodState) {
  // The first solution is 1 / (1 - t), which grows without bound at 1. The second is a straight
  // line until its derivative becomes NaN there.
  Equations::Function const singularAtOne[] = {
      [](Vector& f, double, Vector const& y) { f[0] = y[0] * y[0]; },
      [](Vector& f, double t, Vector const&) { f[0] = t < 1 ? 1 : kNaN; },
  };
  for (auto const& rhs : singularAtOne) {
    Equations equations = decay();
    equations.rhs = rhs;
    DASKR solver(equations);
    solver.reset({0, vectorOf({1}), vectorOf({1})});
    testing::internal::CaptureStderr();
    // The two problems may end with different codes, so only the minus sign is checked.
    EXPECT_THAT(runTimeErrorOf([&] { stepTo(solver, 2); }), ElementsAre("step()", testing::StartsWith("-")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NEAR(solver.timeRange().second, 1, 0.05);
    EXPECT_TRUE(std::isfinite(solver.state()[0]));
    // After the failure both ends of the range are the last good time. Further steps are refused
    // until a reset, which makes the same solver usable again.
    EXPECT_EQ(lastStep(solver), 0);
    EXPECT_ERROR_ID(solver.step(2), "Dae:DASKR:InvalidStepDirection");

    solver.reset({0, vectorOf({1}), vectorOf({1})});
    EXPECT_NO_THROW(stepTo(solver, 0.5));
  }
}

TEST(Failure, AJacobianOfTheWrongSizeNeverConverges) {
  Equations equations = decay(2);
  equations.jacobian.emplace(DenseMatrix(3, 3, 1.0));
  DASKR solver(equations);
  solver.reset(decayStart(0, 2));
  EXPECT_THAT(runTimeErrorOf([&] { solver.step(1); }), ElementsAre("step()", "-7"));
  // The failure counts against the nonlinear solves alone; no step gets as far as an error
  // estimate that fails.
  EXPECT_GT(solver.numFailedNonlinearSolves(), 0U);
  EXPECT_EQ(solver.numFailedErrorEstimates(), 0U);
}

TEST(Failure, ExceptionsOfTheEquationsReachTheCaller) {
  Equations emptyRhs = decay();
  // An empty function still counts as given, so the constructor lets it pass and the first call to
  // it throws.
  emptyRhs.rhs = Equations::Function();
  Equations emptyJacobian = decay();
  emptyJacobian.jacobian = Equations::Jacobian::fromDataFun({});
  for (Equations const& equations : {emptyRhs, emptyJacobian}) {
    DASKR solver(equations);
    solver.reset(decayStart());
    EXPECT_THROW(solver.step(1), boost::bad_function_call);
  }
}

TEST(Failure, ABackwardRunCanGoOnAfterAnException) {
  bool interrupt = false;
  Equations equations = decay();
  equations.rhs = [&](Vector& f, double, Vector const& y) {
    // Clears the flag as it throws, so one evaluation fails and the next ones work.
    if (std::exchange(interrupt, false)) throw std::runtime_error("interrupted");
    f[0] = -y[0];
  };
  DASKR solver(equations);
  solver.setRelTol(1e-8);
  solver.reset(decayStart());
  stepTo(solver, -1);
  interrupt = true;
  EXPECT_THROW(solver.step(-2), std::runtime_error);
  // Goes on from the state before the interrupted step, without a reset and still backwards;
  // exp(2) is about 7.39.
  stepTo(solver, -2);
  EXPECT_NEAR(solver.state()[0], std::exp(2), 1e-4);
}

}  // namespace
}  // namespace test
