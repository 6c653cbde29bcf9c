#include "irdebug/debug/llvm_debugger.hpp"

#include <limits>

#include "irdebug/debug/classes.hpp"
#include "platform/runtime/xfn.hpp"

namespace irdebug::debug {
namespace {

// Prints a line for a size that it refuses.
bool acceptSize(std::uint64_t kilobytes, char const* setter) {
  if (kilobytes != 0 && kilobytes <= std::numeric_limits<std::uint64_t>::max() / LlvmDebugger::kKilobyte)
    return true;
  xfnPrintf("Illegal value %zu provided to LlvmDebugger::%s (ignored)\n", std::size_t{kilobytes}, setter);
  return false;
}

struct CosLlvmDebugger final : HandleClassInfo<LlvmDebugger, false> {
  CosLlvmDebugger() : HandleClassInfo("CGIR LLVM Debugging Utility Service controller.") {}

  void declare(Factory& members) const override {
    using Self = LlvmDebugger;
    members.Constructor();
    members.Property("enabled", &Self::enabled, &Self::setEnabled);
    members.Property("abortOnError", &Self::abortOnError, &Self::setAbortOnError);
    members.Property("useRegionBasedConversion", &Self::useRegionBasedConversion,
                     &Self::setUseRegionBasedConversion);
    members.Property("defaultCodeSlabSizeKBytes", &Self::defaultCodeSlabSize, &Self::setDefaultCodeSlabSize);
    members.Property("defaultDataSlabSizeKBytes", &Self::defaultDataSlabSize, &Self::setDefaultDataSlabSize);
    members.Property("defaultSizeThresholdKBytes", &Self::defaultSizeThreshold,
                     &Self::setDefaultSizeThreshold);
    members.Property("deleteCoreFcnCfgAfterConversion", &Self::deleteCoreFcnCfgAfterConversion,
                     &Self::setDeleteCoreFcnCfgAfterConversion);
    members.Property("jitOptimizationLevel", &Self::jitOptimizationLevel, &Self::setJitOptimizationLevel);
  }
};

}  // namespace

void LlvmDebugger::setEnabled(bool on) {
  Settings::setInsertRuntimeChecks(on);
  if (on) Settings::setUseDebugReporter(true);
}

void LlvmDebugger::setAbortOnError(bool on) {
  if (on) setEnabled(true);
  Settings::setAbortOnError(on);
}

void LlvmDebugger::setJitOptimizationLevel(std::string const& level) {
  if (level == "None" || level == "Less" || level == "Default" || level == "Aggressive") {
    Settings::setJitOptimizationLevel(level);
  } else {
    xfnPrintf(
        "Ignoring illegal setting %s provided to LlvmDebugger::setJitOptimizationLevel "
        "(valid settings: 'None', 'Less', 'Default', 'Aggressive')\n",
        level.c_str());
  }
}

void LlvmDebugger::setDefaultCodeSlabSize(std::uint64_t kilobytes) {
  if (acceptSize(kilobytes, __func__)) Settings::setDefaultCodeSlabSize(kilobytes * kKilobyte);
}

void LlvmDebugger::setDefaultDataSlabSize(std::uint64_t kilobytes) {
  if (acceptSize(kilobytes, __func__)) Settings::setDefaultDataSlabSize(kilobytes * kKilobyte);
}

void LlvmDebugger::setDefaultSizeThreshold(std::uint64_t kilobytes) {
  if (acceptSize(kilobytes, __func__)) Settings::setDefaultSizeThreshold(kilobytes * kKilobyte);
}

void initCosLlvmDebugger(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosLlvmDebugger>());
}

}  // namespace irdebug::debug
