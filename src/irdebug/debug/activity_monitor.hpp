// The controller of the transform activity monitor.

#pragma once

#include "irdebug/debug/debug_service.hpp"
#include "platform/codegen/xform/activity_monitor.hpp"

namespace irdebug::debug {

class TransActMonMI final : public DebugServiceMI {
 public:
  static constexpr char kClassName[] = "internal.cgir.TransActMon";

  VX_EXPORT static CG::TransActMonService& serviceSingleton();
  TransActMonMI() : DebugServiceMI(serviceSingleton()) {}

  std::string hello() const { return "(-: hello :-)"; }
  void dump() const { serviceSingleton().dump(); }
  void reset() { serviceSingleton().reset(); }

  std::string dumpDestination() const { return serviceSingleton().dumpDestination(); }
  void setDumpDestination(std::string const& file) { serviceSingleton().setDumpDestination(file); }
  bool recordNumbering() const { return serviceSingleton().recordNumbering(); }
  void setRecordNumbering(bool on) { serviceSingleton().setRecordNumbering(on); }
  bool tagFcnsWithLogId() const { return serviceSingleton().tagFcnsWithLogId(); }
  void setTagFcnsWithLogId(bool on) { serviceSingleton().setTagFcnsWithLogId(on); }
  std::uint64_t eventEmitThreshold() const { return serviceSingleton().eventEmitThreshold(); }
  void setEventEmitThreshold(std::uint64_t threshold) { serviceSingleton().setEventEmitThreshold(threshold); }
  std::uint64_t memEventInterval() const { return serviceSingleton().memEventInterval(); }
  void setMemEventInterval(std::uint64_t interval) { serviceSingleton().setMemEventInterval(interval); }
  std::uint64_t eventCount() const { return serviceSingleton().eventCount(); }
};

}  // namespace irdebug::debug
