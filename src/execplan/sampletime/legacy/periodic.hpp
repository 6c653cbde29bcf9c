// The sample time that runs at offset + n * period.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime::legacy {

class VX_EXPORT LegacySampleTime final : public MergeableSampleTime {
 public:
  // Checks and registers nothing.
  LegacySampleTime(app::Application* application, double period, double offset)
      : MergeableSampleTime(application), period_(period), offset_(offset) {}

  RateType rateType() const override { return RateType::PeriodicDiscrete; }
  bool isBoundToATask() const override { return boundToATask_; }
  void setIsBoundToATask() const override { boundToATask_ = true; }
  rate::Encoding encoding() const override { return {period_, offset_}; }
  std::string toString(bool withOffset) const override { return rate::toString(encoding(), !withOffset); }
  // By period and offset, within the tolerance of AlmostEqual. If those agree and both rates are bound, their
  // topmost parents decide, by their tasks. So equality changes as rates are bound and merged.
  int compareWith(SampleTime const& other) const override;

  // Offsets play no part.
  bool isMultipleOf(SampleTime const& other) const;
  // Registers the rate with period and offset both scaled, on the default clock.
  Handle MultipleOf(double factor) const;

 private:
  double const period_;
  double const offset_;
  mutable bool boundToATask_ = false;
};

}  // namespace tsexec::execspec::sampletime::legacy
