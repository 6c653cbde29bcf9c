// The sample time of a part that runs when another part triggers it.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime {

class VX_EXPORT TriggeredSampleTime final : public SampleTime {
 public:
  TriggeredSampleTime(Handle source, app::Application* application)
      : SampleTime(application), triggerSource_(std::move(source)) {}
  // Triggered sample times never nest: a triggered source is its own answer.
  static Handle create(Handle const& source, app::Application* application);

  RateType rateType() const override { return RateType::Triggered; }
  bool isBoundToATask() const override { return true; }
  rate::Encoding encoding() const override { return {rate::kEventPeriod, -1}; }
  // A 1-by-2 cell array of the encoding and the source's array.
  qxArray* toQxArray() const override;
  std::string toString(bool) const override;
  int compareWith(SampleTime const& other) const override;

  Handle const& getTriggerSourceTs() const { return triggerSource_; }

 private:
  Handles heldSampleTimes() const override { return {triggerSource_}; }

  Handle const triggerSource_;
};

}  // namespace tsexec::execspec::sampletime
