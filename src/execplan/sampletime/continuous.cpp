/*
 * Ties the sample times that follow a solver to their clock, and orders the continuous-variable
 * ones. Setting an instance index changes where a rate sorts, so an order worked out earlier may
 * no longer hold.
 */
#include "execplan/sampletime/continuous.hpp"

#include "execplan/clock/clock.hpp"
#include "execplan/clock/event_source.hpp"
#include "execplan/util/order.hpp"
#include "platform/foundation/i18n.hpp"

namespace tsexec::execspec::sampletime {

ContinuousSampleTime::ContinuousSampleTime(clock::Clock& owner)
    : MergeableSampleTime(owner.application()), clock(&owner) {}

ZOHContinuousSampleTime::ZOHContinuousSampleTime(clock::Clock& owner)
    : MergeableSampleTime(owner.application()), clock(&owner) {}

ContinuousVariableSampleTime::ContinuousVariableSampleTime(clock::Clock& owner,
                                                           clock::EventSource const& eventSource)
    : SampleTime(owner.application()), clock(&owner), source(&eventSource) {}

std::string ContinuousVariableSampleTime::toString(bool) const {
  return "Variable Sample Time: [" + fl::i18n::to_string(source->identifier()) + ']';
}

int ContinuousVariableSampleTime::compareWith(SampleTime const& other) const {
  // Throws std::bad_cast for another kind of sample time, so kinds must be compared first.
  auto const& that = dynamic_cast<ContinuousVariableSampleTime const&>(other);
  if (instanceIndex_ && that.instanceIndex_) return util::compare(*instanceIndex_, *that.instanceIndex_);
  // An index that was set to 0 still counts as one here, although getInstanceIndex also gives 0
  // when there is none.
  if (instanceIndex_ || that.instanceIndex_) return instanceIndex_ ? -1 : 1;
  // The clock plays no part, so rates of different clocks are equal if their sources are.
  return clock::compareEventSources(source, that.source);
}

void legacy::setContinuousVariableSampleTimeIndex(Handle const& rate, std::uint64_t index) {
  util::required(rate.as<ContinuousVariableSampleTime>(), "continuous-variable sample time")
      .setInstanceIndex(index);
}

}  // namespace tsexec::execspec::sampletime
