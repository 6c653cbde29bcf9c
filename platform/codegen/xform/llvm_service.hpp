// The process-wide settings of the conversion to LLVM and of the JIT. They are only stored.

#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/foundation/export.hpp"

namespace CG {

class VX_EXPORT LlvmService {
 public:
  static bool useDebugReporter() { return settings().debugReporter; }
  static void setUseDebugReporter(bool on) { settings().debugReporter = on; }
  static bool insertRuntimeChecks() { return settings().runtimeChecks; }
  static void setInsertRuntimeChecks(bool on) { settings().runtimeChecks = on; }
  static bool abortOnError() { return settings().abortOnError; }
  static void setAbortOnError(bool on) { settings().abortOnError = on; }
  static bool useRegionBasedConversion() { return settings().regionBased; }
  static void setUseRegionBasedConversion(bool on) { settings().regionBased = on; }
  static bool deleteCoreFcnCfgAfterConversion() { return settings().deleteCfg; }
  static void setDeleteCoreFcnCfgAfterConversion(bool on) { settings().deleteCfg = on; }
  static std::string const& jitOptimizationLevel() { return settings().optimizationLevel; }
  static void setJitOptimizationLevel(std::string level) { settings().optimizationLevel = std::move(level); }

  // All three are in bytes.
  static std::uint64_t defaultCodeSlabSize() { return settings().codeSlabSize; }
  static void setDefaultCodeSlabSize(std::uint64_t bytes) { settings().codeSlabSize = bytes; }
  static std::uint64_t defaultDataSlabSize() { return settings().dataSlabSize; }
  static void setDefaultDataSlabSize(std::uint64_t bytes) { settings().dataSlabSize = bytes; }
  static std::uint64_t defaultSizeThreshold() { return settings().sizeThreshold; }
  static void setDefaultSizeThreshold(std::uint64_t bytes) { settings().sizeThreshold = bytes; }

 private:
  struct Settings {
    bool debugReporter = false;
    bool runtimeChecks = false;
    bool abortOnError = false;
    bool regionBased = false;
    bool deleteCfg = false;
    std::string optimizationLevel = "Default";
    std::uint64_t codeSlabSize = 512 * 1024;
    std::uint64_t dataSlabSize = 64 * 1024;
    std::uint64_t sizeThreshold = 16 * 1024;
  };

  static Settings& settings();
};

}  // namespace CG
