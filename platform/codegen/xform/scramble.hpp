// The settings for scrambling the IR, and the count of scrambles, which a limit bounds.

#pragma once

#include <cstdint>
#include <limits>

#include "platform/codegen/xform/service.hpp"

namespace CG {

class ScrambleService final : public DebugService {
 public:
  ScrambleService(bool before, bool after) : DebugService("scramble", before, after) {}

  std::uint64_t getLimit() const { return limit_; }
  void setLimit(std::uint64_t limit) { limit_ = limit; }
  std::uint32_t seed() const { return seed_; }
  void setSeed(std::uint32_t seed) { seed_ = seed; }
  bool scrambleNodeList() const { return nodeList_; }
  void setScrambleNodeList(bool on) { nodeList_ = on; }
  bool scrambleLocalVars() const { return localVars_; }
  void setScrambleLocalVars(bool on) { localVars_ = on; }
  bool introducePointers() const { return pointers_; }
  void setIntroducePointers(bool on) { pointers_ = on; }
  // Both are percentages.
  std::int32_t scalarVarPointerizationThresh() const { return scalarThreshold_; }
  void setScalarVarPointerizationThresh(std::int32_t percent) { scalarThreshold_ = percent; }
  std::int32_t aggregateVarPointerizationThresh() const { return aggregateThreshold_; }
  void setAggregateVarPointerizationThresh(std::int32_t percent) { aggregateThreshold_ = percent; }
  bool verbose() const { return verbose_; }
  void setVerbose(bool on) { verbose_ = on; }

  // Counts one scramble, or answers false if the limit allows no more.
  bool recordScramble() {
    if (count_ >= limit_) return false;
    ++count_;
    return true;
  }
  std::uint64_t getCount() const { return count_; }
  void resetCount() { count_ = 0; }

 private:
  std::uint64_t limit_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t count_ = 0;
  std::uint32_t seed_ = 0;
  bool nodeList_ = true;
  bool localVars_ = true;
  bool pointers_ = false;
  std::int32_t scalarThreshold_ = 50;
  std::int32_t aggregateThreshold_ = 50;
  bool verbose_ = false;
};

}  // namespace CG
