// A source of time for a part of a model: a named clock, or the clock of an event source. The application
// makes and owns its clocks.

#pragma once

#include <string>

#include "execplan/sampletime/sample_time.hpp"
#include "execplan/util/owning_map.hpp"

namespace tsexec::execspec::clock {

class VX_EXPORT Clock {
 public:
  Clock(app::Application& application, std::u16string name, TimeAdvanceMode timeAdvanceMode,
        TaskingMode taskingMode)
      : application_(&application),
        name_(std::move(name)),
        timeAdvanceMode_(timeAdvanceMode),
        taskingMode_(taskingMode) {}
  // Event-driven, with custom tasking, and named after the source.
  Clock(app::Application& application, EventSource const* eventSource);
  Clock(Clock const&) = delete;
  Clock& operator=(Clock const&) = delete;

  app::Application* application() const { return application_; }
  std::u16string const& name() const { return name_; }
  TimeAdvanceMode timeAdvanceMode() const { return timeAdvanceMode_; }
  TaskingMode taskingMode() const { return taskingMode_; }
  // Null for a named clock.
  EventSource const* eventSource() const { return eventSource_; }

  // The size of a tick. Finalizing a named clock sets it.
  double resolution() const { return resolution_; }
  void resolution(double value) { resolution_ = value; }
  BuiltInDTypeId tickCountDataTypeId() const { return tickCountDataTypeId_; }
  void tickCountDataTypeId(BuiltInDTypeId id) { tickCountDataTypeId_ = id; }
  bool needsToProvideTimeDuringExecution() const { return needsToProvideTimeDuringExecution_; }
  void needsToProvideTimeDuringExecution(bool needed) { needsToProvideTimeDuringExecution_ = needed; }

  // The clock's continuous or zero-order-hold rate, or its continuous-variable rate for `source`, each made
  // on the first request. Other types give an empty handle.
  sampletime::Handle registerRate(rate::RateType type, EventSource const* source);
  // Empty until they have been registered.
  sampletime::Handle const& continuousSampleTime() const { return continuousSampleTime_; }
  sampletime::Handle const& zohContinuousSampleTime() const { return zohContinuousSampleTime_; }

  // Binds those of the rates above that no task has yet. A null task binds nothing.
  void legacyBindContinuousRatesToBaseTask(task::Task* task);

 private:
  sampletime::Handle registerVariableRate(EventSource const& source);

  app::Application* const application_;
  std::u16string const name_;
  TimeAdvanceMode const timeAdvanceMode_;
  TaskingMode const taskingMode_;
  EventSource const* eventSource_ = nullptr;
  double resolution_ = kNoResolution;
  bool needsToProvideTimeDuringExecution_ = false;
  BuiltInDTypeId tickCountDataTypeId_ = kNoDataType;
  sampletime::Handle continuousSampleTime_;
  sampletime::Handle zohContinuousSampleTime_;
  sampletime::Handles continuousVariableSampleTimes_;  // one for each source, in the order of creation
};

using Clocks = util::OwningMap<Clock>;

// All named clocks are synchronous with one another.
inline bool areSynchronous(Clock const* a, Clock const* b) { return a->eventSource() == b->eventSource(); }

// As messages show it: unsigned, so kNoDataType reads 4294967295.
std::string dataTypeText(BuiltInDTypeId id);

}  // namespace tsexec::execspec::clock
