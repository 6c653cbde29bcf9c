// Who owns each wrapper and service, and what is left when the owner goes.

#include <cstdlib>

#include "irdebug/debug/memory_analyzer.hpp"
#include "irdebug/debug/sanity_checker.hpp"
#include "platform/codegen/xform/listeners.hpp"
#include "tests/irdebug/support.hpp"
#include "tests/support/files.hpp"

namespace test::cgir {
namespace {

using namespace irdebug::debug;
using Sanity = CG::SanityCheckService;

// The registry is shared and returned by reference, so the tests see a controller join or leave at
// once. The inner services() is its list of registered services.
CG::DebugServices& services() { return CG::DefaultServices::debugServices(); }

// Each property of Debug, with one property of its controller.
constexpr std::pair<char const*, char const*> kControllers[] = {
    {"PrettyPrinter", "OutputFormat"}, {"DebugLogger", "Mode"},
    {"SanityChecker", "FilterRegEx"},  {"NamePrinter", "Enabled"},
    {"MemoryAnalyzer", "TraceLevel"},  {"TransActMon", "EventCount"},
    {"Scrambler", "Verbose"},          {"StatisticsCollector", "Enabled"},
    {"LlvmDebugger", "enabled"}};

TEST_F(IrDebug, ADisabledDebugPrintsAHintAndHasNoControllers) {
  std::string const hint = "Please contact Tandrel technical support for assistance.\n";
  unsetenv("TLE_INSTALL");
  Array const debug = make("Debug");
  // An empty value must act like an unset one: the two objects together print the plain hint
  // twice, while a value of 1 adds the line for internal users.
  setenv("TLE_INSTALL", "", 1);
  make("Debug");
  EXPECT_EQ(console.takeOutput(), hint + hint);
  setenv("TLE_INSTALL", "1", 1);
  make("Debug");
  EXPECT_THAT(
      console.takeOutput(),
      testing::MatchesRegex(hint + "Internal users - please see '.+' to learn how to enable it\\.\n"));

  for (auto const& [name, unused] : kControllers)
    EXPECT_EQ(dimensions(getProperty(debug, name)), Dims({0, 0}));
  EXPECT_ERROR_ID(call("hello", {getProperty(debug, "Scrambler")}), kDetached);
}

// A controller belongs to the Debug object it was read from, so holding the controller's array
// does not keep it working.
TEST_F(IrDebug, ControllersOutliveDisablingAndGoWithTheirDebug) {
  for (auto const& each : kControllers) {
    SCOPED_TRACE(each.first);
    run("internal.cgir.Debug.enable");
    Array debug = make("Debug");
    Array const other = make("Debug");
    getProperty(debug, each.first);  // Its object goes at once, and must leave the controller alone.
    Array const controller = getProperty(debug, each.first);
    EXPECT_NE(objectIn(getProperty(other, each.first)), objectIn(controller));

    run("internal.cgir.Debug.disable");
    // Disabling affects new Debug objects; this one still hands out the same controller.
    EXPECT_EQ(objectIn(getProperty(debug, each.first)), objectIn(controller));
    EXPECT_NE(getProperty(controller, each.second), nullptr);
    // This drops the last array that holds the Debug object. The test still holds the controller's
    // array, yet reading it must now fail.
    debug.reset();
    EXPECT_ERROR_ID(getProperty(controller, each.second), kDetached);
  }
}

TEST_F(IrDebug, StackTracesGoWithTheirPrinter) {
  Array printer = make("PrettyPrinter");
  Array traces = getProperty(printer, "StackTraces");
  EXPECT_EQ(objectIn(getProperty(printer, "StackTraces")), objectIn(traces));
  setProperty(traces, "TagVars", scalar(true));
  // destroy() ends the printer while the test still holds its array, so it is the object's end
  // that cuts off the traces.
  objectIn(printer)->destroy();
  EXPECT_ERROR_ID(getProperty(traces, "TagVars"), kDetached);
  EXPECT_ERROR_ID(setProperty(traces, "TagVars", scalar(false)), kDetached);
  // The tag setting outlives both objects: a new StackTraces reads the 1 set earlier, which also
  // shows that the failed write of false changed nothing.
  EXPECT_EQ(number(make("StackTraces"), "TagVars"), 1);
}

TEST_F(IrDebug, OwnServicesAreRegisteredOnceAndLeaveWithTheirControllers) {
  for (char const* const className : {"CollectStatistics", "NamePrinter"}) {
    Array first = make(className);
    Array second = make(className);
    // The repeats check that enabling twice registers one service and that disabling twice does no
    // harm. The list size is compared with the bool itself, true being 1. The final true leaves
    // the first object registered for the steps below.
    for (bool const on : {true, true, false, false, true}) {
      setProperty(first, "Enabled", scalar(on));
      EXPECT_EQ(number(first, "Enabled"), on);
      EXPECT_EQ(number(second, "Enabled"), 0);
      EXPECT_EQ(services().services().size(), on);
    }
    setProperty(second, "Enabled", scalar(true));
    first.reset();
    EXPECT_EQ(services().services().size(), 1);
    second.reset();
    EXPECT_TRUE(services().services().empty());
  }
}

TEST_F(IrDebug, EnabledServicesHearOfTransforms) {
  TempFolder const folder;
  std::string const path = folder.write("names", "stale");
  // The statistics object stands first and is therefore enabled first, which is why front() of the
  // service list is its service later on.
  Array objects[] = {make("CollectStatistics"), make("NamePrinter", {text(path)}), make("NamePrinter"),
                     make("NamePrinter", {text(folder / "missing/%s")})};
  EXPECT_EQ(console.takeOutput(), "NamePrinter cannot open '" + folder / "missing/%s" +
                                      "' for writing (its output is discarded)\n");
  EXPECT_EQ(readFile(path), "");

  testing::internal::CaptureStdout();
  services().announceTransform("unheard");
  for (Array& object : objects) setProperty(object, "Enabled", scalar(true));
  for (char const* const name : {"fold", "inline", "fold"}) services().announceTransform(name);
  // Of the three printers, just the one made without a path writes to standard output. "unheard"
  // is missing because no service was registered at that time.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "fold\ninline\nfold\n");

  auto const& statistics = dynamic_cast<CG::CollectStatisticsService&>(*services().services().front());
  EXPECT_THAT(statistics.runCounts(),
              testing::ElementsAre(testing::Pair("fold", 2), testing::Pair("inline", 1)));
  // The printer is released before its file is read, so the check does not depend on when the
  // output is flushed.
  objects[1].reset();
  EXPECT_EQ(readFile(path), "fold\ninline\nfold\n");
}

TEST_F(IrDebug, AnAnalyzerKeepsOnlyItsLatestSnapshot) {
  auto& service = MemoryAnalyzerMI::serviceSingleton();
  Array analyzer = make("MemoryAnalyzer");
  service.recordPeak({"after", "function", "fold", "main", 100});
  // A smaller peak is dropped: 99 after 100 leaves the "fold" record in place, while 101 below
  // replaces it.
  service.recordPeak({"before", "module", "inline", "step", 99});
  Array const first = getProperty(analyzer, "PoolHighWaterMark");
  service.recordPeak({"before", "module", "inline", "step", 101});
  // The snapshot keeps its own values, so it still shows 100 after the service has moved on to
  // 101.
  EXPECT_EQ(string(first, "When"), "after");
  EXPECT_EQ(string(first, "ScopeFlavor"), "function");
  EXPECT_EQ(string(first, "TransformName"), "fold");
  EXPECT_EQ(string(first, "FunctionName"), "main");
  EXPECT_EQ(number(first, "PoolMaxAllocated"), 100);

  // Reading the property again makes a new snapshot and detaches the one before, so hold on to a
  // single read while comparing its fields.
  Array const second = getProperty(analyzer, "PoolHighWaterMark");
  EXPECT_ERROR_ID(getProperty(first, "When"), kDetached);
  EXPECT_EQ(number(second, "PoolMaxAllocated"), 101);
  run("ResetHighWaterMark", {analyzer});
  EXPECT_ERROR_ID(getProperty(second, "When"), kDetached);
  Array const third = getProperty(analyzer, "PoolHighWaterMark");
  EXPECT_EQ(number(third, "PoolMaxAllocated"), 0);
  analyzer.reset();
  EXPECT_ERROR_ID(getProperty(third, "When"), kDetached);
  EXPECT_EQ(string(make("PoolHighWaterMark"), "When"), "");
}

std::string summaryOf(Array const& violation) {
  std::string all;
  for (char const* const name : {"Testpoint", "Transform", "FoundWhen", "CheckId", "Severity", "Message"}) {
    all += string(violation, name) + " ";
  }
  // The count goes through int because std::to_string prints a double as "3.000000", not "3".
  return all + std::to_string(static_cast<int>(number(violation, "NumFailingNodes")));
}

TEST_F(IrDebug, ViolationsOutliveTheReportAndGoWithTheirObjects) {
  Sanity& service = SanityCheckerMI::serviceSingleton();
  service.recordViolation(
      {"t1", "fold", Sanity::FoundWhen::kBefore, "c1", Sanity::Severity::kError, "m1", 3});
  service.recordViolation(
      {"t2", "inline", Sanity::FoundWhen::kAfter, "c2", Sanity::Severity::kWarning, "m2", 4});
  Array const checker = make("SanityChecker");
  Array const found = getProperty(checker, "Violations");
  EXPECT_EQ(dimensions(found), Dims({1, 2}));
  run("clearViolations", {checker});
  EXPECT_EQ(summaryOf(element(found, 1)), "t1 fold before c1 error m1 3");
  EXPECT_EQ(summaryOf(element(found, 2)), "t2 inline after c2 warning m2 4");
  EXPECT_EQ(summaryOf(make("SanityViolation")), "empty empty empty empty empty empty 0");

  // With nothing recorded the result is 1-by-0 but keeps its class, so its type does not depend on
  // the number of violations.
  Array const none = getProperty(checker, "Violations");
  EXPECT_EQ(dimensions(none), Dims({1, 0}));
  EXPECT_STREQ(qxGetClassName(none.get()), "internal.cgir.SanityViolation");
  EXPECT_TRUE(qxIsHeterogeneous(none.get()));
}

}  // namespace
}  // namespace test::cgir
