// The names that the library's headers share. Applications, clocks, tasks and sample times all refer to one
// another.

#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "execplan/util/handle.hpp"
#include "platform/foundation/export.hpp"

struct qxArray;

namespace tsexec::execspec {

namespace app {
class Application;
class SingleTimeDomainApplication;
}  // namespace app

namespace clock {
class Clock;
class EventSource;
class ModelWideEventSource;

enum class TimeAdvanceMode : std::int32_t { FixedStep, VariableStep, EventDriven };
enum class TaskingMode : std::int32_t { RMSSingleTasking, RMSMultiTasking, CustomTasking };
// The engine's event sources have further values, which pass through unchanged.
enum class EventType : std::int32_t { Custom = 2, ParameterChange = 9, Unspecified = 11 };

// The engine's number for a data type.
using BuiltInDTypeId = std::int32_t;
inline constexpr BuiltInDTypeId kNoDataType = -1;
inline constexpr double kNoResolution = -1;
}  // namespace clock

namespace runtime::clock {
class ModelWideEventSource;
}

namespace task {
class Task;
inline constexpr int kUnassignedPriority = std::numeric_limits<int>::min();
}  // namespace task

namespace sampletime {
class SampleTime;
using Handle = util::Handle<SampleTime>;
using Handles = std::vector<Handle>;

namespace legacy {
class SampleTimeTable;
}
}  // namespace sampletime

}  // namespace tsexec::execspec
