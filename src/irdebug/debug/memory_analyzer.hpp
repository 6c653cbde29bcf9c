// The controller of pool-memory tracking, and the snapshots that it hands out.

#pragma once

#include <memory>

#include "irdebug/debug/debug_service.hpp"
#include "platform/codegen/ir/features.hpp"
#include "platform/codegen/xform/pool_tracking.hpp"

namespace irdebug::debug {

class PoolHighWaterMarkMI final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.PoolHighWaterMark";

  explicit PoolHighWaterMarkMI(CG::PoolHighWaterMark mark = {}) : mark_(std::move(mark)) {}

  std::string when() const { return mark_.when; }
  std::string scopeFlavor() const { return mark_.scopeFlavor; }
  std::string transformName() const { return mark_.transformName; }
  std::string functionName() const { return mark_.functionName; }
  std::uint64_t poolMaxAllocated() const { return mark_.poolMaxAllocated; }

 private:
  CG::PoolHighWaterMark const mark_;
};

class MemoryAnalyzerMI final : public DebugServiceMI {
 public:
  static constexpr char kClassName[] = "internal.cgir.MemoryAnalyzer";

  VX_EXPORT static CG::PoolMemoryTrackingService& serviceSingleton();
  MemoryAnalyzerMI() : DebugServiceMI(serviceSingleton()) {}

  std::string hello() const { return "^_^ hello ^_^"; }

  // A new snapshot. Both of these delete the one before.
  PoolHighWaterMarkMI* poolHighWaterMark();
  void resetHighWaterMark();

  std::int32_t traceLevel() const { return serviceSingleton().poolStatsLevel(); }
  void setTraceLevel(std::int32_t level);
  bool poolMemStats() const { return serviceSingleton().collectPoolStats(); }
  void setPoolMemStats(bool on) { serviceSingleton().setCollectPoolStats(on); }
  // It is set in the service and in the feature flag, and read from the service.
  bool poolInternalLeakDetect() const { return serviceSingleton().poolInternalLeakDetection(); }
  void setPoolInternalLeakDetect(bool on);
  bool cfgPoolInternalLeakDetect() const { return TSFEAT_CGIRCfgPoolInternalLeakDetection->isOn(); }
  void setCfgPoolInternalLeakDetect(bool on) { TSFEAT_CGIRCfgPoolInternalLeakDetection->setValue(on); }
  bool poolSanityChecks() const { return TSFEAT_CGIRPoolSanityChecks->isOn(); }
  void setPoolSanityChecks(bool on) { TSFEAT_CGIRPoolSanityChecks->setValue(on); }

 private:
  std::unique_ptr<PoolHighWaterMarkMI> snapshot_;
};

}  // namespace irdebug::debug
