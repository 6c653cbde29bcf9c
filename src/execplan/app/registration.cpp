// How the application turns requests into shared sample times and binds them to tasks.

#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/sampletime/composite.hpp"
#include "execplan/sampletime/legacy/async.hpp"
#include "execplan/sampletime/legacy/periodic.hpp"
#include "execplan/sampletime/model_wide_event.hpp"
#include "execplan/sampletime/shared.hpp"
#include "execplan/sampletime/triggered.hpp"
#include "execplan/util/order.hpp"

namespace tsexec::execspec::app {

using sampletime::legacy::AsyncSampleTime;
using sampletime::legacy::LegacySampleTime;

namespace {

constexpr int kModelWideEventPriority = -1;

// Gives back the registry's own handle when an equal rate is known, so that equal requests end up
// sharing one object. Otherwise the given rate becomes the shared one.
Handle intern(Handles& registry, Handle const& rate) {
  Handle const known = sampletime::findEqual(registry, rate);
  return known ? known : registry.emplace_back(rate);
}

}  // namespace

void SingleTimeDomainApplication::bindSampleTimeWithTask(Handle const& rate, Task* task) {
  Handle const bound = rate;  // the argument may lie in the list that grows
  util::required(task, "task").bindRate(bound);
  bound->setIsBoundToATask();
  // The map is keyed by the object's address and keeps the first entry. Binding the same object to
  // a second task adds it to that task's rates, but `getBoundTask` goes on answering with the
  // first.
  sampleTimeTasks_.try_emplace(bound.get(), task);
}

Handle SingleTimeDomainApplication::getSampleTimeToReturn(Handle const& rate, Task* task) const {
  // Only these kinds are looked up in the task, and only they need a task that is not null. For
  // them an empty result means "not there yet"; for the others the result is the argument itself,
  // which says nothing about whether it is bound.
  bool const shared = rate->isPeriodicDiscrete() || rate->isSpecificAsync() || rate->isContinuous() ||
                      rate->isZOHContinuous();
  return shared ? util::required(task, "task").findRate(rate) : rate;
}

// ---- Periodic rates

Handle SingleTimeDomainApplication::registerLegacySampleTime(double period, double offset, Task* task) {
  // This candidate serves as the search key. If the task already has an equal rate, the candidate
  // is dropped and the existing handle returned, so repeating a call binds nothing new.
  Handle const rate = Handle::make<LegacySampleTime>(this, period, offset);
  if (Handle const known = getSampleTimeToReturn(rate, task)) return known;
  bindSampleTimeWithTask(rate, task);
  return rate;
}

Handle SingleTimeDomainApplication::legacyRegisterLegacySampleTime(double period, double offset, Clock* clock,
                                                                   int priority) {
  // Three outcomes: a clock without a rate-monotonic domain gives an empty handle, multitasking
  // finds or creates a task for the rate, and otherwise the rate joins the domain's base task.
  // `priority` matters only in the multitasking case.
  ClockDomain* const domain = getClockDomain(orDefault(clock));
  if (!domain || !domain->isRMSClockDomain()) return {};
  if (domain->getTaskingMode() == TaskingMode::RMSMultiTasking)
    return registerInTaskOfItsOwn(period, offset, *domain, priority);
  return registerLegacySampleTime(period, offset, domain->baseTask());
}

Handle SingleTimeDomainApplication::registerInTaskOfItsOwn(double period, double offset, ClockDomain& domain,
                                                           int priority) {
  Handle const rate = Handle::make<LegacySampleTime>(this, period, offset);
  Task* holder = nullptr;  // the first in task order
  // Several tasks may hold an equal rate, and the task map need not follow task order. The whole
  // map is therefore searched for the task that sorts first.
  for (Task* const task : domain.taskMap()) {
    if (task->findRate(rate) && (!holder || *task < *holder)) holder = task;
  }
  if (!holder) return registerLegacySampleTime(period, offset, createTask(domain.clock(), priority));
  // The requested priority only fills a gap. If the holder already has 40 and the call asks for
  // 30, it stays 40.
  if (!holder->hasPriority()) holder->priority(priority);
  return holder->findRate(rate);
}

Handle SingleTimeDomainApplication::legacyRegisterRate(double period, double offset, Clock* clock,
                                                       int priority) {
  // The tests run from the ordinary to the special. A discrete period goes to the periodic path;
  // (0, 0) is continuous and (0, 1) zero-order hold; the event period gives the inherited rate at
  // offset 0 and the generic asynchronous one at other offsets. Whatever is left counts as
  // constant. The last three are shared objects that belong to no clock here, so `clock` and
  // `priority` are ignored for them.
  if (rate::isDiscretePeriod(period)) return legacyRegisterLegacySampleTime(period, offset, clock, priority);
  if (period == 0)
    return offset == 0 ? registerContinuousSampleTime(clock) : registerZOHContinuousSampleTime(clock);
  if (period != rate::kEventPeriod) return sampletime::ConstantSampleTime::getInstance();
  auto const& factory = *sampletime::SampleTimeFactory::getInstance();
  return offset == 0 ? factory.inherited_ : factory.genericAsync_;
}

Handle SingleTimeDomainApplication::registerRate(double period, double offset, Task* task) {
  // Without a task the result is only a specification. With one, a discrete rate is bound to that
  // very task, while other kinds use no more of the task than its clock.
  if (!task) return legacyRegisterRateSpec(period, offset);
  if (rate::isDiscretePeriod(period)) return registerLegacySampleTime(period, offset, task);
  return legacyRegisterRate(period, offset, task->clock(), task::kUnassignedPriority);
}

Handle SingleTimeDomainApplication::legacyRegisterRateSpec(double period, double offset) {
  if (!rate::isDiscretePeriod(period))
    return legacyRegisterRate(period, offset, defaultClock_, task::kUnassignedPriority);
  // Specifications live in a list of their own and are not bound to a task. Equal requests still
  // get the same object.
  return intern(rateSpecs_, Handle::make<LegacySampleTime>(this, period, offset));
}

Handle SingleTimeDomainApplication::registerSampleTime(Handle const& rate, Task* task) {
  // A rate that already belongs to the task comes back unchanged. For continuous rates `getTask`
  // answers with the default clock's base task, so this test can succeed without an explicit
  // binding.
  if (task && getTask(rate) == task) return rate;
  if (rate->isContinuous()) return registerContinuousSampleTime(task ? task->clock() : nullptr);
  // Kinds that are neither continuous nor periodic can't be registered again from their encoding,
  // and the caller gets an empty handle.
  if (!rate->isPeriodicDiscrete()) return {};
  auto const [period, offset] = rate->encoding();
  if (task) return registerLegacySampleTime(period, offset, task);
  return legacyRegisterLegacySampleTime(period, offset, defaultClock_, task::kUnassignedPriority);
}

// ---- Continuous rates

Handle SingleTimeDomainApplication::registerContinuousSampleTime(Clock* clock) {
  return orDefault(clock)->registerRate(rate::RateType::Continuous, nullptr);
}

Handle SingleTimeDomainApplication::registerZOHContinuousSampleTime(Clock* clock) {
  return orDefault(clock)->registerRate(rate::RateType::ZOHContinuous, nullptr);
}

Handle SingleTimeDomainApplication::registerContinuousVariableSampleTime(EventSource const* source,
                                                                         Clock* clock) {
  return orDefault(clock)->registerRate(rate::RateType::ContinuousVariable, source);
}

// ---- Triggers and events

Handle SingleTimeDomainApplication::registerTriggeredSampleTime(Handle const& source) {
  for (TriggeredEntry const& entry : triggeredSampleTimes_) {
    if (entry.source == source) return entry.triggered;
  }
  // Each source has one triggered rate, so asking again for a known source returns the one made
  // here.
  triggeredSampleTimes_.push_back({source, sampletime::TriggeredSampleTime::create(source, this)});
  return triggeredSampleTimes_.back().triggered;
}

Handle SingleTimeDomainApplication::legacyUpdateSourceTsOfTriggeredTs(Handle const& triggered,
                                                                      Handle const& newSource) {
  Handle const& oldSource =
      util::required(triggered.as<sampletime::TriggeredSampleTime>(), "triggered sample time")
          .getTriggerSourceTs();
  // The old source's entry is removed before the new one is registered. A later request for the
  // old source then creates a new triggered rate. The result may be one that the new source
  // already had, so callers must go on with the returned handle.
  auto const entry = std::ranges::find(triggeredSampleTimes_, oldSource, &TriggeredEntry::source);
  if (entry != triggeredSampleTimes_.end()) triggeredSampleTimes_.erase(entry);
  return registerTriggeredSampleTime(newSource);
}

Handle SingleTimeDomainApplication::registerDiscreteSampleTime(Task* task, unsigned long periodTicks,
                                                               unsigned long offsetTicks) {
  Clock const& clock = *util::required(task, "task").clock();
  EventSource const* const source = clock.eventSource();
  if (!source) {
    // A clock without an event source counts in time, so ticks are scaled by its resolution: 5
    // ticks at a resolution of 0.01 give a period of 0.05. With an event source the tick counts
    // are not used, since the events themselves set the pace.
    return registerLegacySampleTime(static_cast<double>(periodTicks) * clock.resolution(),
                                    static_cast<double>(offsetTicks) * clock.resolution(), task);
  }
  // The search covers the tasks of all event-driven clocks, not just this task. A match is
  // returned as it is, and no binding to `task` is added.
  if (Handle const known = findAsyncSampleTime(*source)) return known;
  Handle const rate = Handle::make<AsyncSampleTime>(source->getEventType(), source, task, this);
  bindSampleTimeWithTask(rate, task);
  return rate;
}

// Of several rates whose sources equal this one, the last.
Handle SingleTimeDomainApplication::findAsyncSampleTime(EventSource const& source) const {
  // The loops run to the end on purpose of the rule above: each later match replaces the earlier
  // one, in the order of domains, then sorted tasks, then each task's rates.
  Handle found;
  for (auto const& domain : clockDomains_) {
    if (!domain->clock()->eventSource()) continue;
    for (Task const* const task : domain->sortedTasks()) {
      for (Handle const& rate : task->rates()) {
        auto const* const async = rate.as<AsyncSampleTime>();
        if (async && clock::compareEventSources(&source, async->getEventSourceForErrorReporting()) == 0)
          found = rate;
      }
    }
  }
  return found;
}

Handle SingleTimeDomainApplication::registerModelWideEventSampleTime(
    clock::ModelWideEventSource const* source) {
  // Sources are told apart by address. The first request for a source creates a clock, a task on
  // it and the rate; later requests return that rate without creating more.
  if (auto const known = modelWideEventSampleTimes_.find(source); known != modelWideEventSampleTimes_.end())
    return known->second;
  Task* const task = createTask(registerClock(source), kModelWideEventPriority);
  Handle const rate = Handle::make<sampletime::ModelWideEventSampleTime>(source, this);
  modelWideEventSampleTimes_.emplace(source, rate);
  bindSampleTimeWithTask(rate, task);
  return rate;
}

// ---- Several rates as one

Handle SingleTimeDomainApplication::registerUnionSampleTime(Handles const& rates,
                                                            std::u16string const& ownerName,
                                                            EventSource const* source, ReportErrLevel level) {
  Handle const rate = sampletime::UnionSampleTime::create(rates, ownerName, source, level);
  // Creation may yield no rate or one that is not a union, and such a result is passed on as it
  // is. Only real unions enter the shared list.
  return rate && rate->isUnion() ? getUnionSampleTimeToReturn(rate) : rate;
}

Handle SingleTimeDomainApplication::registerUnionSampleTime(Handle const& unionSampleTime,
                                                            std::u16string const& ownerName,
                                                            EventSource const* source, ReportErrLevel level) {
  auto const* const given = unionSampleTime.as<sampletime::UnionSampleTime>();
  // An existing union is taken apart into its members and built again with this owner, source and
  // error level. Another kind of rate is treated as a list of one.
  return registerUnionSampleTime(given ? given->rates() : Handles{unionSampleTime}, ownerName, source, level);
}

Handle SingleTimeDomainApplication::getUnionSampleTimeToReturn(Handle const& rate) {
  return intern(unionSampleTimes_, rate);
}

Handle SingleTimeDomainApplication::registerCompositeSampleTime(Handles const& rates) {
  // A single rate needs no wrapper and is returned itself. An empty list is not caught here and
  // goes on to `create`.
  return rates.size() == 1 ? rates.front() : sampletime::CompositeSampleTime::create(rates, this);
}

void SingleTimeDomainApplication::mergeSampleTimes(Handle const& first, Handle const& second) {
  // The direction matters: `second` is given `first` as its counterpart in the parent, and `first`
  // is not changed by this call.
  second->setSampleTimeInParent(first);
}

}  // namespace tsexec::execspec::app
