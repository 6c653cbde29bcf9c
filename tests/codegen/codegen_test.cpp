// What the tests of the controller classes do not reach of the services behind them.

#include <gmock/gmock.h>

#include <thread>

#include "platform/codegen/ir/timer.hpp"
#include "platform/codegen/xform/sanity_check.hpp"
#include "tests/support/console.hpp"

namespace {

using namespace std::chrono_literals;

// Joins the names in list order, so a single comparison shows both which timers are linked and
// where they stand.
std::string listedNames() {
  std::string names;
  for (CG::Timer const* timer = CG::Timer::manager().head(); timer; timer = timer->next())
    names += timer->name();
  return names;
}

// The removals take a middle entry, then the last, then the first: abcd, acd, ac, c. A new timer
// joins at the end, giving "ce". Each comparison covers the whole list, so a timer alive elsewhere
// in the program would break it.
TEST(Timer, LeavesTheListFromAnyPlace) {
  std::optional<CG::Timer> a("a"), b("b"), c("c"), d("d");
  b.reset();
  EXPECT_EQ(listedNames(), "acd");
  d.reset();
  a.reset();
  b.emplace("e");
  EXPECT_EQ(listedNames(), "ce");
}

TEST(Timer, IgnoresARepeatedStartOrStop) {
  CG::Timer timer("t");
  timer.start();
  std::this_thread::sleep_for(2ms);
  // If this call set a new start time, the elapsed time would lose the 2 ms already slept and fall
  // below 0.002.
  timer.start();
  EXPECT_GE(timer.elapsedTime(), 0.002);
  timer.stop();
  double const elapsed = timer.elapsedTime();
  timer.stop();
  EXPECT_EQ(timer.hits(), 1);
  EXPECT_EQ(timer.elapsedTime(), elapsed);
}

TEST(SanityCheck, FailsAnAssertionOnRequestAndGoesOn) {
  test::ConsoleCapture console;
  CG::SanityCheckService service(false, false, CG::SanityCheckService::OutputType::kNone);
  CG::SanityCheckService::ReportRow row;
  row.message = "a node has no type";
  service.recordViolation(row);
  EXPECT_EQ(console.takeErrors(), "");
  service.setAssertOnRecordViolation(true);
  service.recordViolation(row);
  // The text before the colon is left open. The report then holds both rows, so the failed
  // assertion neither ended the program nor dropped its record.
  EXPECT_THAT(console.takeErrors(), testing::EndsWith(": a node has no type\n"));
  EXPECT_EQ(service.getDetailedReport().size(), 2);
}

}  // namespace
