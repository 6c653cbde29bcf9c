// What the application settles once a clock's rates are known.

#include <algorithm>
#include <cmath>

#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/sampletime/legacy/arithmetic.hpp"
#include "execplan/sampletime/legacy/gcd.hpp"
#include "execplan/sampletime/legacy/periodic.hpp"
#include "execplan/sampletime/legacy/table.hpp"

namespace tsexec::execspec::app {
namespace {

constexpr clock::BuiltInDTypeId kSelectedTickType = 7;
constexpr clock::BuiltInDTypeId kDefaultTickType = 0;

// A resolution of 0 counts as not set and takes the step as it is. Otherwise the old value takes
// part, so finalizing again refines the resolution instead of replacing it.
void refineResolution(Clock& clock, double step) {
  double steps[] = {clock.resolution(), step};
  clock.resolution(clock.resolution() > 0 ? sampletime::legacy::ComputeBaseRate(2, steps) : step);
}

}  // namespace

void SingleTimeDomainApplication::finalizeClockDomain(Clock* clock, double fixedStepSize,
                                                      double tickTypeSelector) {
  clock = orDefault(clock);
  ClockDomain& domain = util::required(getClockDomain(clock), "clock's domain");
  double const step = domain.computeFundamentalStepSize(fixedStepSize);
  if (!clock->eventSource()) refineResolution(*clock, step);
  // NaN > 0 is false, so without this test NaN would select the default type instead of keeping
  // the clock's own.
  if (!std::isnan(tickTypeSelector))
    clock->tickCountDataTypeId(tickTypeSelector > 0 ? kSelectedTickType : kDefaultTickType);

  // The base task has to be settled before the continuous rates are bound to it.
  if (domain.isRMSClockDomain()) {
    if (domain.timeAdvanceMode() == TimeAdvanceMode::FixedStep) chooseBaseTask(domain, step);
    clock->legacyBindContinuousRatesToBaseTask(domain.baseTask());
  } else {
    addCommonRatesToTasks(domain);
  }
  // Comes last, because choosing the base task may register a rate whose priority is still
  // unassigned.
  domain.finalizeTaskPriority();
}

// Without a positive step the base rate is the continuous one, and the base task stays as it is.
void SingleTimeDomainApplication::chooseBaseTask(ClockDomain& domain, double step) {
  // Written as a negation so that a NaN step also takes this branch.
  if (!(step > 0)) {
    registerContinuousSampleTime(domain.clock());
    return;
  }
  // This handle serves first as a key: if a task already runs at the step, that task becomes the
  // base task and no rate is registered.
  Handle baseRate = Handle::make<sampletime::legacy::LegacySampleTime>(this, step, 0.0);
  if (!domain.getTask(baseRate))
    baseRate = legacyRegisterLegacySampleTime(step, 0, domain.clock(), task::kUnassignedPriority);
  domain.setBaseTask(baseRate);
}

// A task that has several rates must also run at their common divisor.
void SingleTimeDomainApplication::addCommonRatesToTasks(ClockDomain& domain) {
  bool const forceDiscrete = domain.timeAdvanceMode() == TimeAdvanceMode::FixedStep;
  for (Task* const task : domain.sortedTasks()) {
    // A single rate is its own common divisor.
    if (task->rates().size() < 2) continue;
    // For example, a task with periods 0.2 and 0.3 and no offsets also gets 0.1.
    Handle const common = sampletime::legacy::ComputeSampleTimeGCD(task->rates(), this, forceDiscrete);
    // Any other kind of result has no period to register, and the task keeps the rates it has.
    if (!common->isPeriodicDiscrete()) continue;
    auto const [period, offset] = common->encoding();
    registerLegacySampleTime(period, offset, task);
  }
}

void SingleTimeDomainApplication::syncWithSampleTimeTable(sampletime::legacy::SampleTimeTable const& table) {
  // Skips empty handles, as the default clock may lack either of the continuous rates marked at
  // the end.
  auto const mark = [&](Handle const& rate) {
    if (rate) rate->setInTable(table.tsIsInTable(rate));
  };
  for (Task* const task : tasks_) {
    // The rates are marked first, because the task's own flag is worked out from theirs.
    for (Handle const& rate : task->rates()) mark(rate);
    task->hasRateInTable(
        std::ranges::any_of(task->rates(), [](Handle const& rate) { return rate->inTable(); }));
  }
  mark(defaultClock_->continuousSampleTime());
  mark(defaultClock_->zohContinuousSampleTime());
}

}  // namespace tsexec::execspec::app
