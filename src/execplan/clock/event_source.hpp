// What drives an asynchronous clock. The engine defines its own kinds, owns their objects, and keeps each
// alive for as long as the application that it was given to.

#pragma once

#include <string>

#include "execplan/fwd.hpp"

namespace tsexec::execspec::clock {

class VX_EXPORT EventSource {
 public:
  virtual ~EventSource() = default;

  virtual EventType getEventType() const = 0;
  // Also the name of the source's clock.
  virtual std::u16string const& identifier() const = 0;
  // A new array that the caller owns, or null.
  virtual qxArray* getAsQxArray() const = 0;
  // The text for messages.
  virtual std::u16string getAsString() const { return identifier(); }
  virtual bool shareCommonInitiatorWith(EventSource const& other) const = 0;
  virtual bool isInvariant() const { return false; }
  // -1, 0 or 1. The library passes only sources of this object's own class.
  virtual int compareWith(EventSource const& other) const = 0;
  virtual bool isEqual(EventSource const& other) const { return compareWith(other) == 0; }
  virtual bool hasHit(runtime::clock::ModelWideEventSource const& events) const = 0;
  virtual void markComplete(runtime::clock::ModelWideEventSource const& events) const = 0;
};

// By class, and then by compareWith. A null source equals any other.
int compareEventSources(EventSource const* a, EventSource const* b);

// Stands in, after loading, for a source of which only the identifier and the type were stored.
class VX_EXPORT UnspecifiedEventSource final : public EventSource {
 public:
  UnspecifiedEventSource(std::u16string identifier, EventType eventType)
      : identifier_(std::move(identifier)), eventType_(eventType) {}

  EventType getEventType() const override { return EventType::Unspecified; }
  std::u16string const& identifier() const override { return identifier_; }
  qxArray* getAsQxArray() const override { return nullptr; }
  bool shareCommonInitiatorWith(EventSource const&) const override { return false; }
  // By event type, and then by identifier.
  int compareWith(EventSource const& other) const override;
  bool hasHit(runtime::clock::ModelWideEventSource const&) const override { return false; }
  void markComplete(runtime::clock::ModelWideEventSource const&) const override {}

  EventType storedEventType() const { return eventType_; }

 private:
  std::u16string identifier_;
  EventType eventType_;
};

}  // namespace tsexec::execspec::clock
