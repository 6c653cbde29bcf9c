// Tracks the most memory that the IR's pools have held.

#pragma once

#include <cstdint>

#include "platform/codegen/xform/service.hpp"

namespace CG {

struct PoolHighWaterMark {
  std::string when;
  std::string scopeFlavor;
  std::string transformName;
  std::string functionName;
  std::uint64_t poolMaxAllocated = 0;
};

class PoolMemoryTrackingService final : public DebugService {
 public:
  PoolMemoryTrackingService(bool before, bool after) : DebugService("pool_memory", before, after) {}

  std::int32_t poolStatsLevel() const { return statsLevel_; }
  void setPoolStatsLevel(std::int32_t level) { statsLevel_ = level; }
  bool collectPoolStats() const { return collectStats_; }
  void setCollectPoolStats(bool on) { collectStats_ = on; }
  bool poolInternalLeakDetection() const { return leakDetection_; }
  void setPoolInternalLeakDetection(bool on) { leakDetection_ = on; }

  // Keeps the peak if it is the highest so far.
  void recordPeak(PoolHighWaterMark const& peak) {
    if (peak.poolMaxAllocated > mark_.poolMaxAllocated) mark_ = peak;
  }
  PoolHighWaterMark const& poolHighWaterMark() const { return mark_; }
  void resetPoolHighWaterMark() { mark_ = {}; }

 private:
  std::int32_t statsLevel_ = 1;
  bool collectStats_ = false;
  bool leakDetection_ = false;
  PoolHighWaterMark mark_;
};

}  // namespace CG
