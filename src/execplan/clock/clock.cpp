/*
 * Makes a clock's continuous kinds of rate on demand and later gives those without a task to a
 * given task. registerRate keeps one handle for each rate, so repeated requests share the same
 * object. legacyBindContinuousRatesToBaseTask reads those stored handles, so it reaches just the
 * rates registered before the call.
 */
#include "execplan/clock/clock.hpp"

#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/clock/event_source.hpp"
#include "execplan/sampletime/continuous.hpp"
#include "platform/engine/text.hpp"

namespace tsexec::execspec::clock {

using sampletime::Handle;

Clock::Clock(app::Application& application, EventSource const* eventSource)
    : Clock(application, util::required(eventSource, "event source").identifier(),
            TimeAdvanceMode::EventDriven, TaskingMode::CustomTasking) {
  // The delegated constructor leaves this null, which would mark the clock as a named one and make
  // it synchronous with all of those.
  eventSource_ = eventSource;
}

Handle Clock::registerRate(rate::RateType type, EventSource const* source) {
  switch (type) {
    case rate::RateType::Continuous:
      if (!continuousSampleTime_)
        continuousSampleTime_ = Handle::make<sampletime::ContinuousSampleTime>(*this);
      return continuousSampleTime_;
    case rate::RateType::ZOHContinuous:
      if (!zohContinuousSampleTime_)
        zohContinuousSampleTime_ = Handle::make<sampletime::ZOHContinuousSampleTime>(*this);
      return zohContinuousSampleTime_;
    case rate::RateType::ContinuousVariable:
      return registerVariableRate(util::required(source, "event source"));
    default: return {};
  }
}

Handle Clock::registerVariableRate(EventSource const& source) {
  using sampletime::ContinuousVariableSampleTime;
  for (Handle const& known : continuousVariableSampleTimes_) {
    // Sources are matched by address, not by compareWith, so two source objects that compare equal
    // still get a rate each.
    if (known.as<ContinuousVariableSampleTime>()->source == &source) return known;
  }
  return continuousVariableSampleTimes_.emplace_back(
      Handle::make<ContinuousVariableSampleTime>(*this, source));
}

void Clock::legacyBindContinuousRatesToBaseTask(task::Task* task) {
  if (!task) return;
  // Throws std::bad_cast for an application of another kind, even if there is no rate to bind.
  auto& application = dynamic_cast<app::SingleTimeDomainApplication&>(*application_);
  auto const bind = [&](Handle const& rate) {
    if (rate && !application.getBoundTask(*rate)) application.bindSampleTimeWithTask(rate, task);
  };
  bind(continuousSampleTime_);
  bind(zohContinuousSampleTime_);
  for (Handle const& rate : continuousVariableSampleTimes_) bind(rate);
}

std::string dataTypeText(BuiltInDTypeId id) { return tssv_dtoa(static_cast<std::uint32_t>(id), true); }

}  // namespace tsexec::execspec::clock
