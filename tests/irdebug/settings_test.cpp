// Properties and methods reach the code generator's services, and refused settings print their lines.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "irdebug/debug/debug.hpp"
#include "platform/codegen/xform/features.hpp"
#include "platform/foundation/installation.hpp"
#include "tests/irdebug/support.hpp"
#include "tests/support/files.hpp"

namespace test::cgir {
namespace {

using namespace irdebug::debug;
using Llvm = CG::LlvmService;

// These helpers return references to the live services behind the wrappers, so a test can check or
// change a setting without going through a property. Plain auto would ask for a copy instead.
auto& memory() { return MemoryAnalyzerMI::serviceSingleton(); }
auto& printer() { return PrettyPrinterMI::serviceSingleton(); }
auto& sanity() { return SanityCheckerMI::serviceSingleton(); }
auto& scrambler() { return ScramblerMI::serviceSingleton(); }
auto& monitor() { return TransActMonMI::serviceSingleton(); }
auto& debugLog() { return CG::DefaultServices::debugServices().debugLog(); }

// Sets each value through one object, and expects it in the service and through a second object.
template <class T>
void expectRoundTrip(char const* className, char const* property, std::vector<T> const& values,
                     std::function<T()> const& stored) {
  SCOPED_TRACE(std::string(className) + "." + property);
  Array object = make(className);
  for (T const& value : values) {
    Array given;
    // The choice has to be made at compile time: for a bool or an integer, the branch with c_str()
    // would not compile.
    if constexpr (std::is_arithmetic_v<T>) {
      given = scalar(value);
    } else {
      given = matrix::adopt(qxCreateString(value.c_str()));
    }
    setProperty(object, property, given);
    EXPECT_EQ(stored(), value);
    // The object made here never saw the set, so reading the value back shows that the setting
    // lives in the service.
    EXPECT_TRUE(sameArray(getProperty(make(className), property), given));
  }
}

TEST_F(IrDebug, SwitchesReachTheirServices) {
  // A plain function pointer fits both the code generator's static getters and lambdas without
  // captures, so the table can mix them.
  struct Switch {
    char const* className;
    char const* property;
    bool (*stored)();
  };
  // PoolInternalLeakDetect has two rows because setting it must reach both the memory service and
  // the feature flag. Changing the flag alone does not change the property, as
  // FlagsCountReadsAndHearOfEverySet checks.
  for (auto const& [className, property, stored] : std::initializer_list<Switch>{
           {"MemoryAnalyzer", "PoolMemStats", [] { return memory().collectPoolStats(); }},
           {"MemoryAnalyzer", "PoolInternalLeakDetect", [] { return memory().poolInternalLeakDetection(); }},
           {"MemoryAnalyzer", "PoolInternalLeakDetect",
            [] { return TSFEAT_CGIRPoolInternalLeakDetection->isOn(); }},
           {"MemoryAnalyzer", "CfgPoolInternalLeakDetect",
            [] { return TSFEAT_CGIRCfgPoolInternalLeakDetection->isOn(); }},
           {"MemoryAnalyzer", "PoolSanityChecks", [] { return TSFEAT_CGIRPoolSanityChecks->isOn(); }},
           {"PrettyPrinter", "EnabledPrintRoundingOverflow", CG::PrettyPrinter::doPrintMathRoundingOverflow},
           {"PrettyPrinter", "EnabledSanityChecking", CG::PrettyPrinter::doSanityCheck},
           {"PrettyPrinter", "VarNameDisambiguation", [] { return printer().varNameDisambiguation(); }},
           {"PrettyPrinter", "GaplessNumbering", [] { return printer().gaplessNumbering(); }},
           {"StackTraces", "TagNodes", CG::StackTraceTagHandler::handlesNodes},
           {"StackTraces", "TagConsts", CG::StackTraceTagHandler::handlesConsts},
           {"StackTraces", "TagVars", CG::StackTraceTagHandler::handlesVars},
           {"StackTraces", "TagTypes", CG::StackTraceTagHandler::handlesTypes},
           {"StackTraces", "TrackDerivedNodes", CG::StackTraceTag::trackDerivedNodes},
           {"SanityChecker", "InDataOutDataChecking",
            [] { return TSFEAT_CGIRCompactionCheckInDataAgainstOutData->isOn(); }},
           {"SanityChecker", "AssertOnRecordViolation", [] { return sanity().assertOnRecordViolation(); }},
           {"Scrambler", "ScrambleNodeList", [] { return scrambler().scrambleNodeList(); }},
           {"Scrambler", "ScrambleLocalVars", [] { return scrambler().scrambleLocalVars(); }},
           {"Scrambler", "IntroducePointers", [] { return scrambler().introducePointers(); }},
           {"Scrambler", "Verbose", [] { return scrambler().verbose(); }},
           {"TransActMon", "RecordNumbering", [] { return monitor().recordNumbering(); }},
           {"TransActMon", "TagFcnsWithLogId", [] { return monitor().tagFcnsWithLogId(); }},
           {"DebugLogger", "UsePIDInName", [] { return debugLog().usePIDInName(); }},
           {"LlvmDebugger", "abortOnError", Llvm::abortOnError},
           {"LlvmDebugger", "useRegionBasedConversion", Llvm::useRegionBasedConversion},
           {"LlvmDebugger", "deleteCoreFcnCfgAfterConversion", Llvm::deleteCoreFcnCfgAfterConversion},
           {"ProfilingInstrumentation", "Enabled",
            [] { return TSFEAT_CGIRProfilingInstrumentation->isOn(); }}}) {
    // Of the two values one differs from the starting state, so a setter that does nothing is
    // caught whatever the default is.
    expectRoundTrip<bool>(className, property, {true, false}, stored);
  }
}

TEST_F(IrDebug, InheritedPropertiesReachEachClassesOwnService) {
  for (auto const& each :
       std::initializer_list<std::pair<char const*, CG::DebugService*>>{{"MemoryAnalyzer", &memory()},
                                                                        {"PrettyPrinter", &printer()},
                                                                        {"SanityChecker", &sanity()},
                                                                        {"Scrambler", &scrambler()},
                                                                        {"TransActMon", &monitor()}}) {
    CG::DebugService const& service = *each.second;
    EXPECT_FALSE(service.requestedBefore() || service.requestedAfter());
    expectRoundTrip<bool>(each.first, "EnabledBefore", {true, false},
                          [&] { return service.requestedBefore(); });
    expectRoundTrip<bool>(each.first, "EnabledAfter", {true, false},
                          [&] { return service.requestedAfter(); });
    // "([%s" is no valid regular expression and looks like a print format, yet it must be kept
    // exactly as given. The empty text then clears the filter.
    expectRoundTrip<std::string>(each.first, "FilterRegEx", {"([%s", ""}, [&] { return service.filter(); });
  }
}

TEST_F(IrDebug, NumbersAndTextsReachTheirServices) {
  auto const int32 = expectRoundTrip<std::int32_t>;
  int32("MemoryAnalyzer", "TraceLevel", {2, 1}, [] { return memory().poolStatsLevel(); });
  int32("SanityChecker", "WarningThreshold", {INT32_MIN}, [] { return sanity().warningThreshold(); });
  int32("SanityChecker", "ErrorThreshold", {INT32_MAX}, [] { return sanity().errorThreshold(); });
  int32("Scrambler", "ScalarVarPointerizationThreshold", {0, 100},
        [] { return scrambler().scalarVarPointerizationThresh(); });
  int32("Scrambler", "AggregateVarPointerizationThresh", {100, 0},
        [] { return scrambler().aggregateVarPointerizationThresh(); });

  auto const uint64 = expectRoundTrip<std::uint64_t>;
  // The large value is 2^64 - 2. A double would round it to 2^64, so it comes back unchanged just
  // if it stays an integer all the way.
  uint64("Scrambler", "ScrambleLimit", {0, UINT64_MAX - 1}, [] { return scrambler().getLimit(); });
  uint64("TransActMon", "EventEmitThreshold", {UINT64_MAX}, [] { return monitor().eventEmitThreshold(); });
  uint64("TransActMon", "MemEventInterval", {7}, [] { return monitor().memEventInterval(); });
  // The property is in kilobytes and the service in bytes, hence the shift by 10. The largest size
  // that fits is 2^54 - 1: times 1024 it is 2^64 - 1024, while 2^54 would overflow.
  uint64("LlvmDebugger", "defaultCodeSlabSizeKBytes", {(1ULL << 54) - 1, 1},
         [] { return Llvm::defaultCodeSlabSize() >> 10; });
  uint64("LlvmDebugger", "defaultDataSlabSizeKBytes", {2}, [] { return Llvm::defaultDataSlabSize() >> 10; });
  uint64("LlvmDebugger", "defaultSizeThresholdKBytes", {3},
         [] { return Llvm::defaultSizeThreshold() >> 10; });
  // Reading rounds down to whole kilobytes: 1536 bytes are 1.5 KB and read as 1.
  Llvm::setDefaultCodeSlabSize(1536);
  EXPECT_EQ(number(make("LlvmDebugger"), "defaultCodeSlabSizeKBytes"), 1);

  auto const texts = expectRoundTrip<std::string>;
  texts("SanityChecker", "LineFilter", {"größer"}, [] { return sanity().lineFilter(); });
  texts("TransActMon", "DumpDestination", {"a b"}, [] { return monitor().dumpDestination(); });
  texts("DebugLogger", "LogDirectory", {"logs"}, [] { return debugLog().logDirectory(); });
  texts("LlvmDebugger", "jitOptimizationLevel", {"None", "Less", "Default", "Aggressive"},
        Llvm::jitOptimizationLevel);
}

TEST_F(IrDebug, ChoicesIgnoreCaseAndUnknownCodesReadAsTheFirst) {
  Array printing = make("PrettyPrinter");
  Array checking = make("SanityChecker");
  // A row gives the code, then for both properties the spelling that is set and the one that is
  // read back: "dOt" is stored as 3 and reads as "DOT". Going down to 0 makes the last row a real
  // change too.
  for (auto const& [code, format, formatRead, type, typeRead] :
       {std::tuple{3, "dOt", "DOT", "Details_To_Vexor", "DETAILS_TO_VEXOR"},
        {2, "cgel", "CGEL", "details_to_FILE", "DETAILS_TO_FILE"},
        {1, "Text", "TEXT", "summary", "SUMMARY"},
        {0, "htmL", "HTML", "None", "NONE"}}) {
    setProperty(printing, "OutputFormat", text(format));
    setProperty(checking, "OutputType", text(type));
    EXPECT_EQ(static_cast<int>(printer().outputFormat()), code);
    EXPECT_EQ(static_cast<int>(sanity().outputType()), code);
    EXPECT_EQ(string(printing, "OutputFormat"), formatRead);
    EXPECT_EQ(string(checking, "OutputType"), typeRead);
  }
  // The codes 4 and -1 have no name to set them by, so they are put straight into the services.
  printer().setOutputFormat(CG::PrettyPrintService::Format{4});
  sanity().setOutputType(CG::SanityCheckService::OutputType{-1});
  EXPECT_EQ(string(printing, "OutputFormat"), "HTML");
  EXPECT_EQ(string(checking, "OutputType"), "NONE");

  // The details keep the spelling they were given, unlike the two choices above, and come back as
  // a 2-by-1 column.
  setProperty(checking, "SelectDetails", cell({text("Message"), text("CHECKID")}));
  EXPECT_THAT(sanity().selectDetails(), testing::ElementsAre("Message", "CHECKID"));
  EXPECT_TRUE(
      sameArray(getProperty(checking, "SelectDetails"), cell({text("Message"), text("CHECKID")}, {2, 1})));
  setProperty(checking, "SelectDetails", cell({}));
  EXPECT_TRUE(sanity().selectDetails().empty());
}

TEST_F(IrDebug, RefusedSettingsPrintAndChangeNothing) {
  // Sets one value and checks that exactly this line was printed and that the property reads as
  // before. Taking the old value from the property itself keeps the check independent of defaults
  // and of earlier calls.
  auto const expectRefused = [&](char const* className, char const* property, Array const& value,
                                 std::string const& printed) {
    Array object = make(className);
    Array const before = getProperty(object, property);
    setProperty(object, property, value);
    EXPECT_EQ(console.takeOutput(), printed + "\n");
    EXPECT_TRUE(sameArray(getProperty(object, property), before)) << property;
  };
  for (int const level : {0, 3, -1}) {
    expectRefused("MemoryAnalyzer", "TraceLevel", scalar(level),
                  "illegal setting for trace level (must be [1 - 2])");
  }
  for (int const percent : {101, -1}) {
    std::string const start = "Illegal value " + std::to_string(percent) + " provided to ScramblerMI::set";
    expectRefused("Scrambler", "ScalarVarPointerizationThreshold", scalar(percent),
                  start + "ScalarVarPointerizationThresh (ignored)");
    expectRefused("Scrambler", "AggregateVarPointerizationThresh", scalar(percent),
                  start + "AggregateVarPointerizationThresh (ignored)");
  }
  // The limit must be checked before the size is turned into bytes. Times 1024, 2^54 wraps to 0
  // and 2^54 + 1 wraps to 1024, which would pass for a legal 1 KB.
  for (std::uint64_t const size : {0ULL, 1ULL << 54, (1ULL << 54) + 1}) {
    std::string const start =
        "Illegal value " + std::to_string(size) + " provided to LlvmDebugger::setDefault";
    expectRefused("LlvmDebugger", "defaultCodeSlabSizeKBytes", scalar(size),
                  start + "CodeSlabSize (ignored)");
    expectRefused("LlvmDebugger", "defaultDataSlabSizeKBytes", scalar(size),
                  start + "DataSlabSize (ignored)");
    expectRefused("LlvmDebugger", "defaultSizeThresholdKBytes", scalar(size),
                  start + "SizeThreshold (ignored)");
  }
  // A leading blank is not trimmed, the start of a valid name is not enough, and "%s%n" must be
  // printed as it is. "aggressive" is refused by jitOptimizationLevel too, so that property,
  // unlike the other two, depends on case.
  for (std::string const name : {" text", "Detail", "aggressive", "%s%n"}) {
    expectRefused("PrettyPrinter", "OutputFormat", text(name),
                  name + " is not a valid choice, please pick from 'HTML', 'TEXT' or 'CGEL'");
    expectRefused("SanityChecker", "OutputType", text(name),
                  name +
                      " is not a valid choice, please pick from 'NONE', 'SUMMARY', 'DETAILS_TO_FILE' or "
                      "'DETAILS_TO_VEXOR'");
    expectRefused("LlvmDebugger", "jitOptimizationLevel", text(name),
                  "Ignoring illegal setting " + name +
                      " provided to LlvmDebugger::setJitOptimizationLevel (valid settings: 'None', 'Less', "
                      "'Default', 'Aggressive')");
  }
  // Just the first bad field is reported, so "other" goes unmentioned, and the good "message"
  // before it is not stored. The name is printed in lower case: "GRößE" becomes "größe".
  expectRefused("SanityChecker", "SelectDetails", cell({text("message"), text("GRößE"), text("other")}),
                "Invalid field name: größe\nPlease choose from the following valid fields:\n"
                "  checkid\n  foundwhen\n  message\n  numfailingnodes\n  severity\n  testpoint\n  transform\n"
                "(Field names are not case sensitive.)");
}

TEST_F(IrDebug, TheLlvmReporterStaysOnOnceEnabled) {
  Array debugger = make("LlvmDebugger");
  for (char const* const property : {"enabled", "abortOnError"}) {
    // Setting the properties to false does not turn the reporter off, so the second pass has to
    // reset it directly.
    Llvm::setUseDebugReporter(false);
    setProperty(debugger, property, scalar(false));
    EXPECT_EQ(number(debugger, "enabled"), 0);
    setProperty(debugger, property, scalar(true));
    EXPECT_TRUE(Llvm::insertRuntimeChecks());
    setProperty(debugger, property, scalar(false));
    EXPECT_EQ(number(debugger, "enabled"), 1);
    // The reporter stays on in both passes, but the runtime checks differ: they go off with
    // "enabled" and stay on after "abortOnError". The std::string makes == compare characters and
    // not pointers.
    EXPECT_EQ(Llvm::insertRuntimeChecks(), property == std::string("abortOnError"));
  }
}

TEST_F(IrDebug, AskingTheLlvmDebuggerForAServiceFailsAnAssertion) {
  Array const debugger = make("LlvmDebugger");
  auto const* const wrapper =
      static_cast<Registerable*>(objectIn(debugger)->getBoundInstance(Registerable::kClassName));
  EXPECT_EQ(wrapper->service(), nullptr);
  // The failed assertion writes to the error output and lets the call go on to return null. Its
  // message holds the assertion's own position, so moving that code means changing this text.
  EXPECT_EQ(console.takeErrors(),
            "Assertion failed in debug/Registerable at line 47: This code should be unreachable!\n");
}

TEST_F(IrDebug, FlagsCountReadsAndHearOfEverySet) {
  std::vector<int> heard;
  TsFeature flag("Watched", "", "", "", 0, 0, [&](int value) { heard.push_back(value); });
  // The global pointer is aimed at a local flag to watch its calls. It has to be put back before
  // the test ends, or later code would follow a pointer to a dead object.
  TsFeature* const original = std::exchange(TSFEAT_CGIRProfilingInstrumentation, &flag);
  Array instrumentation = make("ProfilingInstrumentation");
  for (double const value : {5, 1, 0}) setProperty(instrumentation, "Enabled", scalar(value));
  EXPECT_EQ(number(instrumentation, "Enabled"), 0);
  // The 5 arrives as 1 because the property is logical, and setting 1 again is still reported
  // although nothing changes.
  EXPECT_THAT(heard, testing::ElementsAre(1, 1, 0));
  EXPECT_EQ(flag.getReadCount(), 1);
  TSFEAT_CGIRProfilingInstrumentation = original;

  // This property is read from the memory service and not from the flag, so a change made to the
  // flag alone is not seen.
  TSFEAT_CGIRPoolInternalLeakDetection->setValue(1);
  EXPECT_EQ(number(make("MemoryAnalyzer"), "PoolInternalLeakDetect"), 0);
}

TEST_F(IrDebug, TheLoggerNamesFilesInItsDirectory) {
  Array logger = make("DebugLogger");
  EXPECT_EQ(string(logger, "Mode"), "AUTO");
  setProperty(logger, "LogDirectory", text("logs"));
  EXPECT_EQ(string(logger, "Mode"), "MANUAL");
  debugLog().setMode(CG::DebugLog::Mode{2});
  EXPECT_EQ(string(logger, "Mode"), "INVALID");
  EXPECT_EQ(string(make("PrettyPrinter"), "PrettyPrintDir"), "logs/pretty_print");

  // A call advances the counter, so the numbers run 0001 with the process id, 0002 without it, and
  // 0001 again after the reset. Dropping the id does not restart the count.
  auto const nextPath = [&] { return string(call("logFilePath", {logger, text("fold"), text("txt")})); };
  EXPECT_EQ(nextPath(), "logs/" + std::to_string(getpid()) + "_0001_fold.txt");
  setProperty(logger, "UsePIDInName", scalar(false));
  EXPECT_EQ(nextPath(), "logs/0002_fold.txt");
  run("resetCounter", {logger});
  EXPECT_EQ(nextPath(), "logs/0001_fold.txt");
}

TEST_F(IrDebug, TheScramblerCountsUpToItsLimit) {
  Array object = make("Scrambler");
  run("RandomSeed", {object, scalar(4294967295.0)});
  EXPECT_EQ(scrambler().seed(), UINT32_MAX);
  setProperty(object, "ScrambleLimit", scalar(2.0));
  // With a limit of 2 the third scramble is refused and not counted, which leaves the count at 2.
  for (bool const allowed : {true, true, false}) EXPECT_EQ(scrambler().recordScramble(), allowed);
  EXPECT_EQ(number(object, "ScrambleCount"), 2);
  run("ResetScrambleCount", {object});
  EXPECT_EQ(number(object, "ScrambleCount"), 0);
}

TEST_F(IrDebug, TheMonitorDumpsItsEvents) {
  Array object = make("TransActMon");
  monitor().recordEvent("fold");
  monitor().recordEvent("inline");
  EXPECT_EQ(number(object, "EventCount"), 2);
  run("dump", {object});
  EXPECT_EQ(console.takeOutput(), "fold\ninline\n");

  TempFolder const folder;
  setProperty(object, "RecordNumbering", scalar(true));
  setProperty(object, "DumpDestination", text(folder / "events"));
  // The numbers are added while dumping, since both events were recorded before RecordNumbering
  // was on. The earlier dump to the console did not clear them.
  run("dump", {object});
  EXPECT_EQ(readFile(folder / "events"), "1: fold\n2: inline\n");
  setProperty(object, "DumpDestination", text(folder / "missing/events"));
  EXPECT_ERROR_ID(run("dump", {object}), "Vexor:cgir:dumpFailed");

  run("reset", {object});
  EXPECT_EQ(number(object, "EventCount"), 0);
}

TEST_F(IrDebug, CheckIdsComeFromTheInstallation) {
  Array const checker = make("SanityChecker");
  std::string const list = svVexorRoot() + std::string("/cgir_check_ids.txt");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the list is read.
  std::ofstream(list) << "type.mismatch\ncfg.unreachable\n";
  EXPECT_TRUE(sameArray(call("allCheckIds", {checker}),
                        cell({text("type.mismatch"), text("cfg.unreachable")}, {2, 1})));
  // Without the file the answer is an empty 0-by-1 cell and no error, which also shows that the
  // list is read anew on this call. Removing it keeps the ids out of later tests.
  std::filesystem::remove(list);
  EXPECT_TRUE(sameArray(call("allCheckIds", {checker}), cell({}, {0, 1})));
}

TEST_F(IrDebug, SettingUpForDiffsNeedsDebuggingEnabled) {
  // The object is made while debugging is on, and debugging is then turned off, so the loop shows
  // that setUpForDiffs goes by the state at the time of the call.
  run("internal.cgir.Debug.enable");
  Array const debug = make("Debug");
  run("internal.cgir.Debug.disable");
  for (bool const enabled : {false, true}) {
    if (enabled) run("internal.cgir.Debug.enable");
    run("setUpForDiffs", {debug});
    EXPECT_EQ(string(make("PrettyPrinter"), "OutputFormat"), enabled ? "TEXT" : "HTML");
    EXPECT_EQ(printer().varNameDisambiguation(), enabled);
    EXPECT_EQ(debugLog().usePIDInName(), !enabled);
  }
}

}  // namespace
}  // namespace test::cgir
