/*
 * Turns a live application into plain records and back. Going out, the constructors read downwards
 * from the default clock to its tasks and their rates, and `serialize` exchanges the fields with
 * the archive. Coming back, the same nesting is replayed through the application's ordinary
 * registration calls, so a rate needs its task, and a task its clock, to exist first. The stored
 * tasking and time-advance modes are not applied here: the default clock must already have been
 * created with them. Finalizing the clock comes last, once its tasks and rates are in place.
 */
#include "execplan/app/records.hpp"

#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/sampletime/continuous.hpp"
#include "platform/engine/executil/traits.hpp"

namespace tsexec::execspec::app::serialization {
namespace {

using tsexec::util::serialization::exchangeFields;

// Saturates: the largest indices are stored rounded up to 2^64, and an archive can hold anything.
std::uint64_t toInstanceIndex(double stored) {
  // Converting a double of 2^64 or more to this type is undefined, so it is caught before the
  // cast. NaN fails this test and the next one, and so ends as 0, as negative values do: -3.0
  // gives 0, 7.9 gives 7.
  if (stored >= 0x1p64) return std::numeric_limits<std::uint64_t>::max();
  return stored > 0 ? static_cast<std::uint64_t>(stored) : 0;
}

}  // namespace

RateData::RateData(Handle const& rate) : inTable(rate->inTable()) {
  rate->encodeAsPeriodAndOffset(period, offset);
  if (auto const* const variable = rate.as<sampletime::ContinuousVariableSampleTime>()) {
    eventSourceName = variable->source->identifier();
    eventType = variable->source->getEventType();
  }
}

void RateData::serialize(Archive& archive) {
  exchangeFields(archive, period, offset, eventSourceName, eventType, inTable);
  serialized = true;
}

void RateData::reconstructPostDeserialization(SingleTimeDomainApplication* application, Clock* clock,
                                              Task* task) const {
  if (!inTable) return;
  // The offset picks the kind: 0 gives the continuous rate, anything else the zero-order-hold one.
  // Both are registered with the clock, so `task` plays no part.
  if (period == 0) {
    application->legacyRegisterRate(period, offset, clock, task::kUnassignedPriority);
  } else if (period > 0) {
    application->registerRate(period, offset, task);
  } else if (period == rate::kVariablePeriod) {
    // The new rate receives a plain pointer, so the application takes ownership of the source. For
    // this kind of rate the offset field carries the instance index.
    EventSource const* const source = application->adoptEventSource(
        std::make_unique<clock::UnspecifiedEventSource>(eventSourceName, eventType));
    sampletime::legacy::setContinuousVariableSampleTimeIndex(
        application->registerContinuousVariableSampleTime(source, clock), toInstanceIndex(offset));
  }
}

TaskData::TaskData(Task const* task)
    : rates(task->rates().begin(), task->rates().end()), priority(task->priority()), name(task->name()) {}

void TaskData::serialize(Archive& archive) {
  exchangeFields(archive, rates, priority, name);
  serialized = true;
}

void TaskData::reconstructPostDeserialization(SingleTimeDomainApplication* application, Clock* clock) const {
  // The base task may exist as soon as the clock does, so it is reused and not created a second
  // time. Where there is none, `_task0` is created like other tasks.
  Task* task = name == u"_task0" ? application->getBaseTask(clock) : nullptr;
  if (task) {
    task->priority(priority);
  } else {
    task = application->createTask(clock, priority, clock, name.starts_with(u'_') ? u"" : name);
  }
  for (RateData const& rate : rates) rate.reconstructPostDeserialization(application, clock, task);
}

ClockData::ClockData(Clock const* clock)
    : taskingMode(clock->taskingMode()),
      timeAdvanceMode(clock->timeAdvanceMode()),
      resolution(clock->resolution()),
      tickCountDataTypeId(clock->tickCountDataTypeId()) {
  for (Task const* const task : clock->application()->getTasks(clock)) tasks.emplace_back(task);
}

void ClockData::serialize(Archive& archive) {
  exchangeFields(archive, taskingMode, timeAdvanceMode, resolution, tickCountDataTypeId, tasks);
  serialized = true;
}

void ClockData::reconstructPostDeserialization(SingleTimeDomainApplication* application, Clock* clock) const {
  clock->tickCountDataTypeId(tickCountDataTypeId);
  for (TaskData const& task : tasks) task.reconstructPostDeserialization(application, clock);
}

SingleTimeDomainRegistryData::SingleTimeDomainRegistryData(SingleTimeDomainApplication const* application)
    : clockData(application->getDefaultClock()) {}

void SingleTimeDomainRegistryData::serialize(Archive& archive) {
  exchangeFields(archive, clockData);
  serialized = true;
}

void SingleTimeDomainRegistryData::reconstructPostDeserialization(
    SingleTimeDomainApplication* application) const {
  constexpr double kKeepTickType = std::numeric_limits<double>::quiet_NaN();
  Clock* const clock = application->getDefaultClock();
  clockData.reconstructPostDeserialization(application, clock);
  application->finalizeClockDomain(clock, clockData.resolution, kKeepTickType);
}

}  // namespace tsexec::execspec::app::serialization
