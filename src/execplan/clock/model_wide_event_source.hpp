// Events that concern a whole model, such as a change of parameters. Each has an index, which the engine
// gives it.

#pragma once

#include <set>

#include "execplan/clock/event_source.hpp"

namespace tsexec::execspec {

// The events of a running model that have happened and have not been served yet. Sample times see it as
// const, and still mark their events complete.
class VX_EXPORT runtime::clock::ModelWideEventSource {
 public:
  void raise(std::int32_t index) { pending_.insert(index); }
  bool isPending(std::int32_t index) const { return pending_.contains(index); }
  void complete(std::int32_t index) const { pending_.erase(index); }

 private:
  mutable std::set<std::int32_t> pending_;
};

namespace clock {

class VX_EXPORT ModelWideEventSource : public EventSource {
 public:
  ModelWideEventSource(std::int32_t index, bool invariant, std::u16string identifier, EventType eventType)
      : index_(index), invariant_(invariant), identifier_(std::move(identifier)), eventType_(eventType) {}

  std::int32_t index() const { return index_; }

  EventType getEventType() const override { return eventType_; }
  std::u16string const& identifier() const override { return identifier_; }
  // The identifier.
  qxArray* getAsQxArray() const override;
  bool shareCommonInitiatorWith(EventSource const& other) const override { return isEqual(other); }
  bool isInvariant() const override { return invariant_; }
  // By index. Sources of other kinds come first.
  int compareWith(EventSource const& other) const override;
  bool hasHit(runtime::clock::ModelWideEventSource const& events) const override {
    return events.isPending(index_);
  }
  void markComplete(runtime::clock::ModelWideEventSource const& events) const override {
    events.complete(index_);
  }

 private:
  std::int32_t index_;
  bool invariant_;
  std::u16string identifier_;
  EventType eventType_;
};

}  // namespace clock
}  // namespace tsexec::execspec
