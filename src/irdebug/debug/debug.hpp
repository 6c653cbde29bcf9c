// The entry point to the debug services: one object that hands out a controller of each kind.

#pragma once

#include "irdebug/debug/activity_monitor.hpp"
#include "irdebug/debug/collect_statistics.hpp"
#include "irdebug/debug/debug_logger.hpp"
#include "irdebug/debug/llvm_debugger.hpp"
#include "irdebug/debug/memory_analyzer.hpp"
#include "irdebug/debug/name_printer.hpp"
#include "irdebug/debug/pretty_printer.hpp"
#include "irdebug/debug/sanity_checker.hpp"
#include "irdebug/debug/scrambler.hpp"

namespace irdebug::debug {

// Whether the environment variable TLE_INSTALL is set and not empty.
VX_EXPORT bool inTandrelSandbox();

class Debug final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.Debug";

  // Whether any Debug may make controllers. At first none may.
  static void enableDebug() { fEnabled = true; }
  static void disableDebug() { fEnabled = false; }

  // Prints a hint while debugging is disabled.
  Debug();

  // Each controller is made at its first use while debugging is enabled, and is null until then. It goes with
  // this object.
  PrettyPrinterMI* prettyPrinter() { return onDemand(prettyPrinter_); }
  DebugLogger* debugLogger() { return onDemand(debugLogger_); }
  NamePrinter* namePrinter() { return onDemand(namePrinter_); }
  MemoryAnalyzerMI* memoryAnalyzer() { return onDemand(memoryAnalyzer_); }
  TransActMonMI* transformActivityMonitor() { return onDemand(activityMonitor_); }
  ScramblerMI* scrambler() { return onDemand(scrambler_); }
  CollectStatistics* collectStatistics() { return onDemand(collectStatistics_); }
  SanityCheckerMI* sanityChecker() { return onDemand(sanityChecker_); }
  LlvmDebugger* llvmDebugger() { return onDemand(llvmDebugger_); }

  // Chooses output that can be compared between runs.
  void setUpForDiffs();

 private:
  template <class Controller>
  static Controller* onDemand(std::unique_ptr<Controller>& controller) {
    if (!controller && fEnabled) controller = std::make_unique<Controller>();
    return controller.get();
  }

  static bool fEnabled;

  std::unique_ptr<PrettyPrinterMI> prettyPrinter_;
  std::unique_ptr<DebugLogger> debugLogger_;
  std::unique_ptr<NamePrinter> namePrinter_;
  std::unique_ptr<MemoryAnalyzerMI> memoryAnalyzer_;
  std::unique_ptr<TransActMonMI> activityMonitor_;
  std::unique_ptr<ScramblerMI> scrambler_;
  std::unique_ptr<CollectStatistics> collectStatistics_;
  std::unique_ptr<SanityCheckerMI> sanityChecker_;
  std::unique_ptr<LlvmDebugger> llvmDebugger_;
};

}  // namespace irdebug::debug
