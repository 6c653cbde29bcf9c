// The controller of the node scrambler.

#pragma once

#include "irdebug/debug/debug_service.hpp"
#include "platform/codegen/xform/scramble.hpp"

namespace irdebug::debug {

class ScramblerMI final : public DebugServiceMI {
 public:
  static constexpr char kClassName[] = "internal.cgir.Scrambler";

  VX_EXPORT static CG::ScrambleService& serviceSingleton();
  ScramblerMI() : DebugServiceMI(serviceSingleton()) {}

  std::string hello() const { return "^_^ hello ^_^"; }

  std::uint64_t limit() const { return serviceSingleton().getLimit(); }
  void setLimit(std::uint64_t limit) { serviceSingleton().setLimit(limit); }
  std::uint64_t count() const { return serviceSingleton().getCount(); }
  void resetCount() { serviceSingleton().resetCount(); }
  void setSeed(std::uint32_t seed) { serviceSingleton().setSeed(seed); }

  bool scrambleNodeList() const { return serviceSingleton().scrambleNodeList(); }
  void setScrambleNodeList(bool on) { serviceSingleton().setScrambleNodeList(on); }
  bool scrambleLocalVars() const { return serviceSingleton().scrambleLocalVars(); }
  void setScrambleLocalVars(bool on) { serviceSingleton().setScrambleLocalVars(on); }
  bool introducePointers() const { return serviceSingleton().introducePointers(); }
  void setIntroducePointers(bool on) { serviceSingleton().setIntroducePointers(on); }
  bool verbose() const { return serviceSingleton().verbose(); }
  void setVerbose(bool on) { serviceSingleton().setVerbose(on); }

  // Both take 0 to 100.
  std::int32_t scalarVarPointerizationThresh() const {
    return serviceSingleton().scalarVarPointerizationThresh();
  }
  void setScalarVarPointerizationThresh(std::int32_t percent);
  std::int32_t aggregateVarPointerizationThresh() const {
    return serviceSingleton().aggregateVarPointerizationThresh();
  }
  void setAggregateVarPointerizationThresh(std::int32_t percent);
};

}  // namespace irdebug::debug
