// Timer, Profiler and TimerProbe. Measured times are only ever bounded from below.

#include <thread>

#include "platform/codegen/ir/timer.hpp"
#include "tests/irdebug/support.hpp"

namespace test::cgir {
namespace {

using namespace std::chrono_literals;

Array allTimers() { return call("timers", {make("Profiler")}); }

TEST_F(IrDebug, ATimerRunsAndIsListedWhileItLives) {
  Array timer = make("Timer", {text("pass")});
  Array const listed = allTimers();
  EXPECT_EQ(string(listed, "name"), "pass");
  // Two listings wrap the same timer in different objects. What they share is the timer, so a
  // start through one handle below is seen through the other.
  EXPECT_NE(objectIn(allTimers()), objectIn(listed));

  run("start", {timer});
  EXPECT_EQ(number(call("isRunning", {listed})), 1);
  std::this_thread::sleep_for(2ms);
  run("stop", {listed});
  EXPECT_EQ(number(call("isRunning", {timer})), 0);
  EXPECT_GE(number(call("elapsedTime", {timer})), 0.002);
  EXPECT_TRUE(sameArray(call("hits", {timer}), scalar(std::int64_t{1})));
  run("reset", {timer});
  EXPECT_EQ(number(call("elapsedTime", {timer})), 0);

  // A listed handle does not keep its timer alive: once the owning handle goes, using the listed
  // one fails with timerDestroyed. The new list is 1 by 0, and a method called on it fails as
  // detached instead.
  timer.reset();
  EXPECT_EQ(dimensions(allTimers()), Dims({1, 0}));
  EXPECT_ERROR_ID(getProperty(listed, "name"), "Vexor:cgir:timerDestroyed");
  EXPECT_ERROR_ID(run("start", {listed}), "Vexor:cgir:timerDestroyed");
  EXPECT_ERROR_ID(run("start", {allTimers()}), kDetached);
}

TEST_F(IrDebug, DispPrintsALineForEachTimer) {
  run("disp", {allTimers()});
  // The name "%s" has to come out as it stands, which fails if a name is ever used as a format.
  CG::Timer fold("fold"), idle("%s"), edge("edge"), slow("slow");
  fold.add(50ms, 10);
  idle.add(2500ms, 0);
  edge.add(100ms, 1);
  // The hits column shows 2, the low 32 bits of 2^32 + 2, while the time per hit divides by the
  // whole count: 150 s / 4294967298 is about 3.5e-08 s.
  slow.add(150s, (1LL << 32) + 2);
  run("disp", {allTimers()});
  EXPECT_EQ(console.takeOutput(),
            "                            fold:         50 ms /      10  =          5 ms/hit\n"
            "                              %s:        2.5 s /       0  =          0 s/hit\n"
            "                            edge:        0.1 s /       1  =        0.1 s/hit\n"
            "                            slow:    1.5e+02 s /       2  =    3.5e-08 s/hit\n");

  run("resetAllTimers", {make("Profiler")});
  EXPECT_EQ(fold.hits() + slow.hits(), 0);
}

TEST_F(IrDebug, DispPrintsNothingIfAnyElementIsUnusable) {
  Array const first = make("Timer", {text("first")});
  Array second = make("Timer", {text("second")});
  Array const both = allTimers();
  second.reset();
  // The first element is still usable, so a line printed for it before the error would stay in the
  // console and fail TearDown.
  EXPECT_ERROR_ID(run("disp", {both}), "Vexor:cgir:timerDestroyed");
  vcos::omSetArrayElement(both.get(), 1, {});
  EXPECT_ERROR_ID(run("disp", {both}), kDetached);
}

TEST_F(IrDebug, AProbeRunsItsTrial) {
  struct Trial {
    int id, iterations, result;
    double leastInnerTime = 0;
  };
  Array const probe = make("TimerProbe");
  // One probe runs all the trials, so each run must replace the times of the one before: {3, 0}
  // expects an outer time of 0 right after {3, 4}. Trial 4 yields 2^n - 1, so 5 gives 31, and it
  // stays at INT32_MAX from 31 iterations on.
  for (Trial const trial : {Trial{1, 1000, 0},
                            {2, 10, 0, 0.0009},
                            {7, 10, -1},
                            {3, 4, 0},
                            {3, 0, 0},
                            {4, 5, 31},
                            {4, -1, 0},
                            {4, 31, INT32_MAX},
                            {4, 32, INT32_MAX},
                            {4, 100, INT32_MAX},
                            {0, 1, -1}}) {
    SCOPED_TRACE(testing::Message() << trial.id << ", " << trial.iterations);
    EXPECT_EQ(number(call("probe", {probe, scalar(trial.id), scalar(trial.iterations)})), trial.result);
    EXPECT_EQ(number(probe, "trialId"), trial.id);
    EXPECT_EQ(number(probe, "iterations"), trial.iterations);
    EXPECT_GE(number(probe, "innerTime"), trial.leastInnerTime);
    EXPECT_GE(number(probe, "outerTime"), number(probe, "innerTime"));
    EXPECT_EQ(number(probe, "outerTime") > 0, trial.result != -1 && trial.iterations > 0);
  }
  EXPECT_EQ(CG::Timer::manager().head(), nullptr);
}

}  // namespace
}  // namespace test::cgir
