// The root of one model's execution plan. It owns the clocks and tasks, keeps sample times unique and binds
// them to tasks. The engine registers what the model needs, finalizes each clock, and then mostly asks.
//
// Lookups that find nothing answer null, 0, an empty handle or an empty list. Where something is registered,
// created or finalized, a null clock means the default clock. A null task or source, or an empty handle,
// where one is needed is a std::invalid_argument. One thread at a time may use an application.

#pragma once

#include "execplan/clock/clock.hpp"
#include "execplan/sampletime/union.hpp"

namespace tsexec::util::serialization {
class Archive;
}

namespace tsexec::execspec::app {

using clock::Clock;
using clock::EventSource;
using clock::TaskingMode;
using clock::TimeAdvanceMode;
using sampletime::Handle;
using sampletime::Handles;
using sampletime::SampleTime;
using task::Task;
using tsexec::util::serialization::Archive;
using ReportErrLevel = sampletime::UnionSampleTime::ReportErrLevel;

class VX_EXPORT ApplicationQuery {
 public:
  ApplicationQuery() = default;
  ApplicationQuery(ApplicationQuery const&) = delete;
  ApplicationQuery& operator=(ApplicationQuery const&) = delete;
  virtual ~ApplicationQuery() = default;

  // A multitasking clock that has exactly one task reports single tasking.
  virtual TaskingMode getTaskingMode(Clock const* clock) const = 0;
  // 1 if a smaller priority number ranks first, 0 if a larger one does.
  virtual int getPriorityDirection() const = 0;
  // By compareAsFuncTs; equal rates that are both bound go by the order of their tasks.
  virtual int compareSampleTimes(SampleTime const& a, SampleTime const& b) const = 0;
  // Only rate-monotonic clocks have one, and multitasking ones only once they are finalized.
  virtual Task* getBaseTask(Clock const* clock) const = 0;
  virtual bool hasTask(Clock const* clock, Task const* task) const = 0;
  virtual std::uint64_t getNumTasks(Clock const* clock) const = 0;
  virtual std::uint32_t getNumTasks() const = 0;
  // In task order.
  virtual std::vector<Task const*> getTasks(Clock const* clock) const = 0;
  // The continuous rates of any clock run in the base task of the default clock.
  virtual Task* getTask(Handle const& rate) const = 0;
  // -1 if `a` ranks ahead, 1 if `b` does, 0 if neither, and -2 if either has no priority.
  virtual int compareTaskPriority(Task const& a, Task const& b) const = 0;
  virtual Clock* getDefaultClock() const = 0;
  // The oldest clock that has an equal rate.
  virtual Clock* getClock(Handle const& rate) const = 0;
  virtual Clock* getClock(std::u16string const& name) const = 0;
  virtual clock::Clocks const& getClocks() const = 0;
};

class VX_EXPORT Application : public ApplicationQuery {
 public:
  int getPriorityDirection() const override { return priorityDirection_; }

  // One of each for a clock (and source). They are bound to a task when the clock is finalized.
  virtual Handle registerContinuousSampleTime(Clock* clock) = 0;
  virtual Handle registerZOHContinuousSampleTime(Clock* clock) = 0;
  virtual Handle registerContinuousVariableSampleTime(EventSource const* source, Clock* clock) = 0;
  // Equal sources share one triggered rate.
  virtual Handle registerTriggeredSampleTime(Handle const& source) = 0;
  // Forgets `triggered`, which itself does not change, and registers the new source.
  virtual Handle legacyUpdateSourceTsOfTriggeredTs(Handle const& triggered, Handle const& newSource) = 0;
  // A periodic rate in ticks of the task's clock; on the clock of an event source, that source's rate.
  virtual Handle registerDiscreteSampleTime(Task* task, unsigned long periodTicks,
                                            unsigned long offsetTicks) = 0;
  // Equal unions are one object. See UnionSampleTime::create.
  virtual Handle registerUnionSampleTime(Handles const& rates, std::u16string const& ownerName,
                                         EventSource const* source, ReportErrLevel level) = 0;
  virtual Handle registerUnionSampleTime(Handle const& unionSampleTime, std::u16string const& ownerName,
                                         EventSource const* source, ReportErrLevel level) = 0;
  // Each call makes a new composite. See CompositeSampleTime::create.
  virtual Handle registerCompositeSampleTime(Handles const& rates) = 0;
  // A continuous or periodic rate again, for `task` or, if that is null, for the default clock. Other kinds
  // give an empty handle, unless they run in `task` already.
  virtual Handle registerSampleTime(Handle const& rate, Task* task) = 0;
  // Gives the source a clock, and a task of priority -1.
  virtual Handle registerModelWideEventSampleTime(clock::ModelWideEventSource const* source) = 0;
  // Makes `first` the parent of `second`.
  virtual void mergeSampleTimes(Handle const& first, Handle const& second) = 0;
  // The rate that the pair encodes; a period that encodes nothing counts as constant. A periodic rate goes to
  // the base task (single tasking), to a task of its own with that priority (multitasking), or nowhere
  // (custom tasking, where the answer is an empty handle).
  virtual Handle legacyRegisterRate(double period, double offset, Clock* clock, int priority) = 0;
  // The same, but a periodic rate goes to `task`; without one it is a rate spec.
  virtual Handle registerRate(double period, double offset, Task* task) = 0;
  // The same, but a periodic rate is bound to no task.
  virtual Handle legacyRegisterRateSpec(double period, double offset) = 0;

  // Names that are taken answer the task or clock that has them, unchanged. An empty task name is chosen
  // automatically.
  virtual Task* createTask(Clock* clock, int priority, Clock* timeClock, std::u16string const& name) = 0;
  virtual Task* createTask(Clock* clock, int priority) = 0;
  virtual Clock* createClock(std::u16string const& name, TimeAdvanceMode timeAdvanceMode,
                             TaskingMode taskingMode) = 0;
  virtual Clock* registerClock(EventSource const* source) = 0;

  // Marks which rates and tasks appear in the table. Loading leaves out the rates that did not.
  virtual void syncWithSampleTimeTable(sampletime::legacy::SampleTimeTable const& table) = 0;
  // Sets the clock's resolution, base task and missing priorities. A `fixedStepSize` of 0 leaves the step to
  // the rates. A positive `tickTypeSelector` selects tick type 7, NaN keeps the type, and any other selects
  // 0.
  virtual void finalizeClockDomain(Clock* clock, double fixedStepSize, double tickTypeSelector) = 0;
  virtual std::u16string getAsString() const = 0;
  // Where the default clock's automatic priorities start; 40 at first.
  virtual void setLegacyBaseRatePriority(int priority) = 0;
  // Raises, or warns of, what keeps rates of different tasks from being combined. ReportNone acts as
  // ReportError.
  virtual void checkSampleTimeCompatible(Handle const& a, Handle const& b, std::u16string const& ownerName,
                                         ReportErrLevel level) const = 0;
  // Stores or restores the default clock with its tasks and rates. Loading discards all clocks and tasks.
  virtual void serialize(Archive& archive) = 0;

 private:
  int const priorityDirection_ = 1;
};

}  // namespace tsexec::execspec::app
