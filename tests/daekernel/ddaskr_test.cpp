/*
 * Drives the integrator's entry point ddaskr_ on y' = -y, with the arguments of a problem gathered
 * in one struct. The struct passes itself through rpar, which is how the residual callback finds
 * its verdict. A problem advances by repeated calls on the same arrays, and the return code says
 * whether a step was taken, the target was reached or the call failed. Copied arrays still refer
 * to state that daskr_release ends for both copies.
 */
#include "platform/daekernel/daskr/ddaskr.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace dae::daskr;

// The arguments for y' = -y. A copy names the same problem.
struct Decay {
  // The residual -y - y' is zero on the solution. The verdict goes out through ires: 0 lets the
  // run go on, while -1 and -2 both end in kRoutineFailed below.
  static void residual(double const*, double* y, double* yp, double const*, double* delta, Integer* ires,
                       void* rpar, Integer*) {
    *delta = -*y - *yp;
    *ires = static_cast<Decay*>(rpar)->verdict;
  }

  Decay() { info[Info::kSingleStep] = info[Info::kStopTime] = 1; }

  // The target serves as output time and as stop time, so a step cannot run past it.
  Integer call(double target) {
    rwork[RealWork::kStopTime] = target;
    Integer code = 0;
    ddaskr_(residual, &n, &t, &y, &yp, &target, info, &relTol, &absTol, &code, rwork, &realSize, iwork,
            &integerSize, this, nullptr, nullptr, nullptr, nullptr, &roots, nullptr);
    return code;
  }

  // Loops only while single steps are reported, so a failure code comes back to the caller just as
  // a reached target does.
  Integer runTo(double target) {
    Integer code = kStepTaken;
    while (code == kStepTaken) code = call(target);
    return code;
  }

  // The two work sizes are exactly enough for one equation with these options: one less of either
  // is refused as illegal input below.
  Integer n = 1, realSize = 70, integerSize = 41, roots = 0, verdict = 0;
  double t = 0, y = 1, yp = -1, relTol = 1e-8, absTol = 1e-10;
  Integer info[Info::kSize] = {};
  double rwork[70] = {};
  Integer iwork[41] = {};
};

TEST(Ddaskr, ACopyOfTheArraysInterpolatesUntilTheRelease) {
  Decay problem;
  ASSERT_EQ(problem.runTo(1), kStopTimeReached);
  EXPECT_EQ(problem.t, 1);
  // This call returns after one step from 1 towards 2, so the midpoint computed next lies inside
  // the last step.
  ASSERT_EQ(problem.call(2), kStepTaken);
  double const middle = (1 + problem.t) / 2;

  Decay copy = problem;
  // The midpoint lies behind the time already reached, so the call takes no step but interpolates
  // and moves copy.t back.
  ASSERT_EQ(copy.call(middle), kInterpolated);
  EXPECT_EQ(copy.t, middle);
  EXPECT_NEAR(copy.y, std::exp(-middle), 1e-7);
  // 0.5 lies before the start of the last step, which began at 1.
  EXPECT_EQ(copy.call(0.5), kIllegalInput);

  // The release goes through the original's array, yet it is the copy that is refused afterwards,
  // even at the end of its last step.
  daskr_release(problem.iwork);
  EXPECT_EQ(copy.call(problem.t), kIllegalInput);
}

TEST(Ddaskr, FailsWithANegativeCode) {
  // Each entry spoils one fresh problem that is then called with target 1. So t = 1 leaves no
  // distance to cover, roots = 1 comes without a root function, and y = absTol = 0 makes the error
  // weight relTol * |y| + absTol zero.
  std::vector<std::pair<Integer, std::function<void(Decay&)>>> cases = {
      {kIllegalInput, [](Decay& p) { p.t = 1; }},
      {kIllegalInput, [](Decay& p) { p.t = NAN; }},
      {kIllegalInput, [](Decay& p) { p.absTol = -1; }},
      {kIllegalInput, [](Decay& p) { p.roots = 1; }},
      {kIllegalInput, [](Decay& p) { --p.realSize; }},
      {kIllegalInput, [](Decay& p) { --p.integerSize; }},
      {kBadErrorWeight, [](Decay& p) { p.y = p.absTol = 0; }},
      {kBadErrorWeight, [](Decay& p) { p.y = NAN; }},
      {kTooMuchAccuracy, [](Decay& p) { p.relTol = p.absTol = 1e-30; }},
      {kRoutineFailed, [](Decay& p) { p.verdict = -1; }},
      {kRoutineFailed, [](Decay& p) { p.verdict = -2; }},
  };
  // Every other option is either not offered or lacks its value.
  for (std::size_t option = 0; option < Info::kSize; ++option) {
    // With one equation, tolerances per component are the same single numbers as common ones, so
    // flipping this option is no error.
    if (option != Info::kPerComponent)
      cases.emplace_back(kIllegalInput, [=](Decay& p) { p.info[option] ^= 1; });
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Decay problem;
    cases[i].second(problem);
    // Indices 0 to 10 are the cases written out above; those from 11 on are flipped options,
    // counted without the skipped one.
    EXPECT_EQ(problem.call(1), cases[i].first) << "case " << i;
    daskr_release(problem.iwork);
  }
  EXPECT_EQ(Decay().call(NAN), kIllegalInput);
}

TEST(Ddaskr, ProblemsRunOnSeveralThreads) {
  // A jthread joins when destroyed, so the end of this vector's life waits for the runs. Negative
  // targets integrate backwards, where the solution grows: at -2 it is about 7.39.
  std::vector<std::jthread> threads;
  for (double const target : {1, 2, -1, -2}) {
    threads.emplace_back([target] {
      for (int run = 0; run < 20; ++run) {
        Decay problem;
        EXPECT_EQ(problem.runTo(target), kStopTimeReached);
        EXPECT_NEAR(problem.y, std::exp(-target), 1e-5);
        daskr_release(problem.iwork);
      }
    });
  }
}

}  // namespace
