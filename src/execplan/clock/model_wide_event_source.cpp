/*
 * Gives a model-wide event's identifier as an engine string and orders such events by index.
 */
#include "execplan/clock/model_wide_event_source.hpp"

#include "execplan/util/order.hpp"
#include "platform/arrays/array.hpp"
#include "platform/foundation/i18n.hpp"

namespace tsexec::execspec::clock {

qxArray* ModelWideEventSource::getAsQxArray() const {
  return qxCreateString(fl::i18n::to_string(identifier_).c_str());
}

int ModelWideEventSource::compareWith(EventSource const& other) const {
  auto const* const that = dynamic_cast<ModelWideEventSource const*>(&other);
  // The cast also accepts derived classes, which then compare by index alone.
  return that ? util::compare(index_, that->index_) : 1;
}

}  // namespace tsexec::execspec::clock
