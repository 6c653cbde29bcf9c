// The module's entries, and what its classes declare.

#include "tests/irdebug/support.hpp"

namespace test::cgir {
namespace {

using namespace vcos;

// A type text without its package and without " scalar".
std::string brief(COSNameID type) {
  // Package types lose everything up to the last dot: "internal.cgir.Timer vector" becomes "Timer
  // vector". Of the rest, "logical scalar" becomes "logical", and a type without that ending stays
  // as it is. The package test comes first, so a class type would keep a " scalar" ending.
  std::string const& name = type.str();
  if (name.starts_with("internal.cgir.")) return name.substr(name.rfind('.') + 1);
  return name.ends_with(" scalar") ? name.substr(0, name.find(' ')) : name;
}

// "<Superclass", then "property:type" with '!' if read-only and '*' if dependent, then
// "method(inputs)output".
std::string outline(COSClass& theClass) {
  // Pieces are added with a leading space, and the final substr(1) takes the first one off. A
  // class with no superclass, property or method would leave the text empty, and substr(1) would
  // then throw.
  std::string all;
  for (COSClass const* const base : theClass.getLineage()) {
    if (base != &theClass) all += " <" + std::string(base->getName());
  }
  for (auto const& property : theClass.getProperties()) {
    all += " " + std::string(property->getName()) + ":" + brief(property->getDataType()->getNameID());
    if (property->getMemberSetAccess() == MemberAccess::kNone) all += '!';
    if (property->isDependent()) all += '*';
  }
  for (auto const& method : theClass.getMethods()) {
    all += (method->isStatic() ? " static " : " ") + std::string(method->getName()) + "(";
    for (auto const& input : method->getMethodSignature()->getInputs()) {
      std::string const type = brief(input.type);
      // The first input is known by the '(' just before it, so it gets no comma. An input of
      // exactly the class's own type is written "self", while "Timer vector" in Timer's disp
      // differs from "Timer" and stays. The comparison works because brief() has already removed
      // the package.
      all += (all.back() == '(' ? "" : ",") + (type == theClass.getName() ? "self" : type);
    }
    all += ")";
    for (auto const& output : method->getMethodSignature()->getOutputs()) all += brief(output.type);
  }
  return all.substr(1);
}

// The name leaves out the package, and the outline must match the text built by outline()
// character for character.
struct Declared {
  char const* name;
  char const* description;
  char const* outline;
};

// The order of members counts, since outline() lists them as the class returns them. Adjacent
// literals join without a space, so a piece that is continued ends with one. For example,
// "RandomSeed(self,uint32)" is a method that takes the object and a number and returns nothing.
// Inherited members are not repeated under a subclass: EnabledBefore stands in the DebugService
// row alone.
Declared const kClasses[] = {
    {"Debug", "CGIR debug utilities.",
     "PrettyPrinter:PrettyPrinter!* DebugLogger:DebugLogger!* SanityChecker:SanityChecker!* "
     "NamePrinter:NamePrinter!* MemoryAnalyzer:MemoryAnalyzer!* TransActMon:TransActMon!* "
     "Scrambler:Scrambler!* StatisticsCollector:CollectStatistics!* LlvmDebugger:LlvmDebugger!* "
     "Debug()Debug setUpForDiffs(self) static enable() static disable()"},
    {"DebugService", "CGIR DebugService base class.",
     "EnabledBefore:logical EnabledAfter:logical FilterRegEx:char"},
    {"PrettyPrinter", "CGIR Pretty Printer Service controller.",
     "<DebugService PrettyPrintDir:char!* StackTraces:StackTraces!* OutputFormat:char "
     "EnabledPrintRoundingOverflow:logical EnabledSanityChecking:logical VarNameDisambiguation:logical "
     "GaplessNumbering:logical PrettyPrinter()PrettyPrinter hello(self)char"},
    {"TransActMon", "CGIR Transform Activity Monitor.",
     "<DebugService DumpDestination:char RecordNumbering:logical TagFcnsWithLogId:logical "
     "EventEmitThreshold:uint64 MemEventInterval:uint64 EventCount:uint64! TransActMon()TransActMon "
     "hello(self)char dump(self) reset(self)"},
    {"Scrambler", "CGIR NodeScrambler controller.",
     "<DebugService ScrambleLimit:uint64 ScrambleCount:uint64! ScrambleNodeList:logical "
     "ScrambleLocalVars:logical IntroducePointers:logical ScalarVarPointerizationThreshold:int32 "
     "AggregateVarPointerizationThresh:int32 Verbose:logical Scrambler()Scrambler hello(self)char "
     "ResetScrambleCount(self) RandomSeed(self,uint32)"},
    {"StackTraces", "CGIR Stack Trace Tag controller.",
     "TagNodes:logical TagConsts:logical TagVars:logical TagTypes:logical TrackDerivedNodes:logical "
     "StackTraces()StackTraces"},
    {"Profiler", "CGIR profiling utilities.",
     "Profiler()Profiler resetAllTimers(self) timers(self)Timer vector"},
    {"Timer", "CGIR stopwatch timer.",
     "<Heterogeneous name:char! Timer(char)Timer start(self) stop(self) reset(self) hits(self)int64 "
     "elapsedTime(self)double isRunning(self)logical disp(Timer vector)"},
    {"TimerProbe", "CGIR Timer Probe used to calibrate timers..",
     "trialId:int32! iterations:int32! innerTime:double! outerTime:double! TimerProbe()TimerProbe "
     "probe(self,int32,int32)int32"},
    {"DebugLogger", "CGIR Debug Log controller.",
     "LogDirectory:char Mode:char! UsePIDInName:logical DebugLogger()DebugLogger "
     "logFilePath(self,char,char)char resetCounter(self)"},
    {"ProfilingInstrumentation", "CGIR profiling instrumentation controller.",
     "Enabled:logical ProfilingInstrumentation()ProfilingInstrumentation"},
    {"NamePrinter", "CGIR Name Printer Service controller.",
     "Enabled:logical NamePrinter()NamePrinter NamePrinter(char)NamePrinter"},
    {"SanityChecker", "CGIR Sanity Checker Service controller.",
     "<DebugService OutputType:char WarningThreshold:int32 ErrorThreshold:int32 "
     "InDataOutDataChecking:logical "
     "SelectDetails:cell LineFilter:char Violations:SanityViolation vector! AssertOnRecordViolation:logical "
     "SanityChecker()SanityChecker hello(self)char clearViolations(self) allCheckIds(self)cell"},
    {"SanityViolation", "CGIR Sanity Violation",
     "<Heterogeneous Testpoint:char! Transform:char! FoundWhen:char! CheckId:char! Severity:char! "
     "Message:char! NumFailingNodes:int32! SanityViolation()SanityViolation"},
    {"MemoryAnalyzer", "CGIR Pool Memory Tracking controller.",
     "<DebugService TraceLevel:int32 PoolHighWaterMark:PoolHighWaterMark!* PoolMemStats:logical "
     "PoolInternalLeakDetect:logical CfgPoolInternalLeakDetect:logical PoolSanityChecks:logical "
     "MemoryAnalyzer()MemoryAnalyzer hello(self)char ResetHighWaterMark(self)"},
    {"PoolHighWaterMark", "CGIR Pool Memory High Water Mark",
     "When:char! ScopeFlavor:char! TransformName:char! FunctionName:char! PoolMaxAllocated:uint64! "
     "PoolHighWaterMark()PoolHighWaterMark"},
    {"CollectStatistics", "CGIR CollectStatistics Service controller.",
     "Enabled:logical CollectStatistics()CollectStatistics"},
    {"LlvmDebugger", "CGIR LLVM Debugging Utility Service controller.",
     "enabled:logical abortOnError:logical useRegionBasedConversion:logical defaultCodeSlabSizeKBytes:uint64 "
     "defaultDataSlabSizeKBytes:uint64 defaultSizeThresholdKBytes:uint64 "
     "deleteCoreFcnCfgAfterConversion:logical jitOptimizationLevel:char LlvmDebugger()LlvmDebugger"},
};

TEST_F(IrDebug, EachClassDeclaresItsMembersInOrder) {
  for (Declared const& expected : kClasses) {
    COSClass* const theClass = COSClass::getClass(std::string("internal.cgir.") + expected.name);
    // ASSERT stops the test at a missing class, because the next lines dereference the pointer.
    ASSERT_NE(theClass, nullptr) << expected.name;
    EXPECT_STREQ(theClass->getClassInfo()->getDetailedDescription(), expected.description);
    EXPECT_EQ(outline(*theClass), expected.outline);
  }
}

// This is a plain TEST without the IrDebug fixture, and it loads the library itself. The package
// is fetched before that, so the classes must appear in this same package object.
TEST(Module, FillsAnExistingPackageAndKeepsItsClassesAfterTermination) {
  COSPackage* const package = omGetSubPackage(omGetGlobalPackage("internal"), "cgir");
  runtime::Module const module("libirdebug", "irdebug");
  for (Declared const& each : kClasses) EXPECT_NE(package->findClass(each.name), nullptr) << each.name;

  auto* const terminate = module.library().find<bool()>("VXTerminate_irdebug");
  // Two calls in a row must differ in their answer: false, then true.
  EXPECT_FALSE(terminate());
  EXPECT_TRUE(terminate());
  // Loading once more after termination must leave the classes usable: a new Scrambler can be made
  // and called. The first Module object is still alive at this point.
  runtime::Module const again("libirdebug", "irdebug");
  EXPECT_EQ(string(call("hello", {make("Scrambler")})), "^_^ hello ^_^");
}

// The 0 passed to callFunction asks for no outputs, yet the returned list must still hold one
// result; front() on an empty list would be undefined behaviour.
TEST_F(IrDebug, ResultsComeEvenIfNoneIsAskedFor) {
  for (auto const& [name, greeting] : {std::pair{"MemoryAnalyzer", "^_^ hello ^_^"},
                                       {"SanityChecker", "^_^ hello ^_^"},
                                       {"PrettyPrinter", "(-: hello :-)"},
                                       {"TransActMon", "(-: hello :-)"}}) {
    Array const object =
        std::move(runtime::callFunction(std::string("internal.cgir.") + name, 0, {}).front());
    EXPECT_EQ(string(runtime::callFunction("hello", 0, {object}).front()), greeting);
  }
  EXPECT_EQ(number(runtime::callFunction("hits", 0, {make("Timer", {text("t")})}).front()), 0);
}

TEST_F(IrDebug, ValuesThatCannotBeConvertedAreErrorsAndChangeNothing) {
  Array checker = make("SanityChecker");
  setProperty(checker, "LineFilter", text("kept"));
  // Two rows make a 2-by-2 character matrix, which does not count as one text although it holds
  // characters. The setter and the constructor refuse it with the same error.
  char const* const rows[] = {"ab", "cd"};
  Array const twoTexts = matrix::adopt(qxCreateCharMatrixFromStrings(2, rows));
  EXPECT_ERROR_ID(setProperty(checker, "LineFilter", twoTexts), "Vexor:class:mustBeText");
  EXPECT_ERROR_ID(make("Timer", {twoTexts}), "Vexor:class:mustBeText");
  EXPECT_EQ(string(checker, "LineFilter"), "kept");

  EXPECT_ERROR_ID(setProperty(checker, "SelectDetails", text("message")), "Vexor:class:mustBeCellArray");
  // In both cells the bad element is the last, so the column count is its number in the message,
  // counting from 1: a number at position 3 after two good texts, then a 1-by-1 cell whose element
  // was never filled.
  for (Array const& notText :
       {cell({text("message"), text("severity"), scalar(1.0)}), matrix::adopt(qxCreateCellMatrix(1, 1))}) {
    EXPECT_EQ(errorOf([&] { setProperty(checker, "SelectDetails", notText); }).text,
              "Element " + std::to_string(qxGetN(notText.get())) + " of the cell array must be text.");
  }
  // The two good texts before the bad element were not stored either: the list is still empty and
  // reads as a 0-by-1 cell.
  EXPECT_TRUE(sameArray(getProperty(checker, "SelectDetails"), cell({}, {0, 1})));

  // Even the property's own current value is refused, as the property cannot be set at all.
  EXPECT_ERROR_ID(setProperty(checker, "Violations", getProperty(checker, "Violations")),
                  "Vexor:class:accessDenied");
  EXPECT_ERROR_ID(make("DebugService"), "Vexor:class:noConstructor");
}

}  // namespace
}  // namespace test::cgir
