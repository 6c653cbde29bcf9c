// The routing's enumerations and its small process-wide operations. Like everything in this library, they are
// for the host's main thread.

#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/export.hpp"

namespace resource_core {
struct BaseMsgID;
}

namespace diagrouting::intf {

class VX_EXPORT TesselMessagingUtil {
 public:
  // The records of stages have the severity None.
  enum class Severity : std::int32_t { None = 0, Info = 1, Warning = 2, Error = 3, HighPriorityWarning = 4 };

  // Each three stand for one stage of the engine. Any other value stands for no stage.
  enum class Event : std::int32_t {
    None = 0,
    Simulation = 1,
    SimulationBegin,
    SimulationEnd,
    SubsystemBuild = 4,
    SubsystemBuildBegin,
    SubsystemBuildEnd,
    Build = 7,
    BuildBegin,
    BuildEnd,
    ModelLoad = 10,
    ModelLoadBegin,
    ModelLoadEnd,
    UpdateDiagram = 13,
    UpdateDiagramBegin,
    UpdateDiagramEnd,
  };

  // The hooks that start-up and shutdown call. No class needs them.
  static void initHelperClasses() {}
  static void shutdown() {}

  // The name of the event's stage or, with `asKey`, its identifier. Empty if the event has no stage.
  static std::u16string const& getStageName(Event event, bool asKey);

  // These push the record of a stage, and answer whether a sink took it. Its model and UI mode are those of
  // the MessagingContext; `modelName` is not used.
  static bool startStage(std::u16string const& stageName, std::u16string const& modelName,
                         std::u16string const& stageId);
  static bool stopStage(std::u16string const& stageName, std::u16string const& modelName,
                        std::u16string const& stageId);

  // Whether the host has its windowing layer. The interpreter is asked only once.
  static bool isJVMActive();

  // While a tap is open, the lines of the console's error or output stream go to a MsgMgrUStreamBuffer.
  // Opening an open tap and closing a closed one do nothing.
  static void beginTappingVXStreamError();
  static void endTappingVXStreamError();
  static void beginTappingVXStreamInfo();
  static void endTappingVXStreamInfo();
  static bool isTappingVXStreamError();
  static bool isTappingVXStreamInfo();
};

// The catalogue and the key, joined by ':'.
VX_EXPORT std::u16string getFullCatalogKey(resource_core::BaseMsgID const& id);

}  // namespace diagrouting::intf
