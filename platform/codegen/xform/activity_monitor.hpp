// Records what the transforms do, as a list of events.

#pragma once

#include <cstdint>

#include "platform/codegen/xform/service.hpp"

namespace CG {

class VX_EXPORT TransActMonService final : public DebugService {
 public:
  TransActMonService(bool before, bool after) : DebugService("activity", before, after) {}

  // A file; the empty text stands for the console.
  std::string const& dumpDestination() const { return destination_; }
  void setDumpDestination(std::string destination) { destination_ = std::move(destination); }
  // Whether a dump numbers its lines.
  bool recordNumbering() const { return numbering_; }
  void setRecordNumbering(bool on) { numbering_ = on; }
  bool tagFcnsWithLogId() const { return tagging_; }
  void setTagFcnsWithLogId(bool on) { tagging_ = on; }
  std::uint64_t eventEmitThreshold() const { return emitThreshold_; }
  void setEventEmitThreshold(std::uint64_t threshold) { emitThreshold_ = threshold; }
  std::uint64_t memEventInterval() const { return memEventInterval_; }
  void setMemEventInterval(std::uint64_t interval) { memEventInterval_ = interval; }

  void recordEvent(std::string event) { events_.push_back(std::move(event)); }
  std::uint64_t eventCount() const { return events_.size(); }
  // One line for each event, in place of what the file held. A file that cannot be written is the error
  // "Vexor:cgir:dumpFailed".
  void dump() const;
  // Forgets the events, and keeps the settings.
  void reset() { events_.clear(); }

 private:
  std::string destination_;
  bool numbering_ = false;
  bool tagging_ = false;
  std::uint64_t emitThreshold_ = 0;
  std::uint64_t memEventInterval_ = 0;
  std::vector<std::string> events_;
};

}  // namespace CG
