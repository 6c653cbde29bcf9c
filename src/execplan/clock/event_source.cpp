/*
 * Orders event sources of mixed classes, by class first and then by each class's own comparison.
 */
#include "execplan/clock/event_source.hpp"

#include <cstring>
#include <typeinfo>

#include "execplan/util/order.hpp"

namespace tsexec::execspec::clock {

int compareEventSources(EventSource const* a, EventSource const* b) {
  if (!a || !b) return 0;
  if (typeid(*a) == typeid(*b)) return util::compare(a->compareWith(*b), 0);
  // Never 0, so sources of different classes never count as equal. The names, and so this order,
  // depend on the compiler.
  return std::strcmp(typeid(*a).name(), typeid(*b).name()) < 0 ? -1 : 1;
}

int UnspecifiedEventSource::compareWith(EventSource const& other) const {
  int const byType = util::compare(getEventType(), other.getEventType());
  return byType != 0 ? byType : util::compare(identifier_, other.identifier());
}

}  // namespace tsexec::execspec::clock
