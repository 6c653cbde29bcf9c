/*
 * Orders two model-wide event rates by their sources' indices; the invariant flags are negated
 * because false sorts before true.
 */
#include "execplan/sampletime/model_wide_event.hpp"

#include "execplan/util/order.hpp"

namespace tsexec::execspec::sampletime {

int ModelWideEventSampleTime::compareWith(SampleTime const& other) const {
  auto const& that = dynamic_cast<ModelWideEventSampleTime const&>(other);
  int const byIndex = util::compare(source_.index(), that.source_.index());
  return byIndex != 0 ? byIndex : util::compare(!isInvariant(), !that.isInvariant());
}

}  // namespace tsexec::execspec::sampletime
