#include "irdebug/debug/debug.hpp"

#include <cstdlib>

#include "irdebug/debug/classes.hpp"
#include "platform/runtime/xfn.hpp"

namespace irdebug::debug {
namespace {

struct CosDebug final : HandleClassInfo<Debug, false> {
  CosDebug() : HandleClassInfo("CGIR debug utilities.") {}

  void declare(Factory& members) const override {
    members.Constructor();
    members.Property("PrettyPrinter", &Debug::prettyPrinter, kDependent);
    members.Property("DebugLogger", &Debug::debugLogger, kDependent);
    members.Property("SanityChecker", &Debug::sanityChecker, kDependent);
    members.Property("NamePrinter", &Debug::namePrinter, kDependent);
    members.Property("MemoryAnalyzer", &Debug::memoryAnalyzer, kDependent);
    members.Property("TransActMon", &Debug::transformActivityMonitor, kDependent);
    members.Property("Scrambler", &Debug::scrambler, kDependent);
    members.Property("StatisticsCollector", &Debug::collectStatistics, kDependent);
    members.Property("LlvmDebugger", &Debug::llvmDebugger, kDependent);
    members.Method("setUpForDiffs", &Debug::setUpForDiffs);
    members.Method("enable", &Debug::enableDebug);
    members.Method("disable", &Debug::disableDebug);
  }
};

}  // namespace

bool inTandrelSandbox() {
  char const* const value = std::getenv("TLE_INSTALL");
  return value && *value != '\0';
}

bool Debug::fEnabled = false;

Debug::Debug() {
  if (fEnabled) return;
  xfnPrintf("Please contact Tandrel technical support for assistance.\n");
  if (inTandrelSandbox())
    xfnPrintf("Internal users - please see '%s' to learn how to enable it.\n", VX_HELP_PAGE);
}

void Debug::setUpForDiffs() {
  if (DebugLogger* const logger = debugLogger()) logger->setUsePIDInName(false);
  if (PrettyPrinterMI* const printer = prettyPrinter()) {
    printer->setOutputFormat("TEXT");
    printer->setVarNameDisambiguation(true);
  }
}

void initCosDebug(vcos::COSPackage* package) { package->addClass(std::make_unique<CosDebug>()); }

}  // namespace irdebug::debug
