// The sample time of a part that runs when something happens to the whole model, such as a change of
// parameters.

#pragma once

#include "execplan/clock/model_wide_event_source.hpp"
#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime {

class VX_EXPORT ModelWideEventSampleTime final : public SampleTime {
 public:
  ModelWideEventSampleTime(clock::ModelWideEventSource const* source, app::Application* application)
      : SampleTime(application), source_(util::required(source, "event source")) {}

  RateType rateType() const override { return RateType::ModelWideEvent; }
  bool isParameterChangeEvent() const override {
    return source_.getEventType() == clock::EventType::ParameterChange;
  }
  bool isInvariant() const override { return source_.isInvariant(); }
  bool isBoundToATask() const override { return boundToATask_; }
  void setIsBoundToATask() const override { boundToATask_ = true; }
  rate::Encoding encoding() const override { return {rate::kInfinity, static_cast<double>(source_.index())}; }
  // By event index; of two with the same index, an invariant one comes first.
  int compareWith(SampleTime const& other) const override;

  bool hasHit(runtime::clock::ModelWideEventSource const& events) const { return source_.hasHit(events); }
  void markComplete(runtime::clock::ModelWideEventSource const& events) const {
    source_.markComplete(events);
  }

 private:
  clock::ModelWideEventSource const& source_;
  mutable bool boundToATask_ = false;
};

}  // namespace tsexec::execspec::sampletime
