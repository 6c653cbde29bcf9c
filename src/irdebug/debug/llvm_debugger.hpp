// The controller of the process's settings for the conversion to LLVM and for the JIT.

#pragma once

#include "irdebug/debug/registerable.hpp"
#include "platform/codegen/xform/llvm_service.hpp"

namespace irdebug::debug {

// It has no service to register.
class LlvmDebugger final : public Registerable {
 public:
  using Settings = CG::LlvmService;
  static constexpr char kClassName[] = "internal.cgir.LlvmDebugger";
  static constexpr std::uint64_t kKilobyte = 1024;

  // Whether the debug reporter is on. Disabling turns off only the run-time checks, so this stays true.
  bool enabled() const { return Settings::useDebugReporter(); }
  void setEnabled(bool on);
  // Turning it on also enables.
  bool abortOnError() const { return Settings::abortOnError(); }
  void setAbortOnError(bool on);

  bool useRegionBasedConversion() const { return Settings::useRegionBasedConversion(); }
  void setUseRegionBasedConversion(bool on) { Settings::setUseRegionBasedConversion(on); }
  bool deleteCoreFcnCfgAfterConversion() const { return Settings::deleteCoreFcnCfgAfterConversion(); }
  void setDeleteCoreFcnCfgAfterConversion(bool on) { Settings::setDeleteCoreFcnCfgAfterConversion(on); }
  std::string jitOptimizationLevel() const { return Settings::jitOptimizationLevel(); }
  void setJitOptimizationLevel(std::string const& level);

  // In kilobytes: at least 1, and few enough that 64 bits can count the bytes.
  std::uint64_t defaultCodeSlabSize() const { return Settings::defaultCodeSlabSize() / kKilobyte; }
  void setDefaultCodeSlabSize(std::uint64_t kilobytes);
  std::uint64_t defaultDataSlabSize() const { return Settings::defaultDataSlabSize() / kKilobyte; }
  void setDefaultDataSlabSize(std::uint64_t kilobytes);
  std::uint64_t defaultSizeThreshold() const { return Settings::defaultSizeThreshold() / kKilobyte; }
  void setDefaultSizeThreshold(std::uint64_t kilobytes);
};

}  // namespace irdebug::debug
