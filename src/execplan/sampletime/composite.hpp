// The sample time of a block that has several rates.

#pragma once

#include "execplan/sampletime/rate_container.hpp"

namespace tsexec::execspec::sampletime {

class VX_EXPORT CompositeSampleTime final : public SampleTimeSet {
 public:
  // Finds the common sample times at once, which can register rates and create tasks.
  CompositeSampleTime(RateContainer const& rates, app::Application* application);
  // A single member is its own answer, and no members give an empty handle.
  static Handle create(Handles const& rates, app::Application* application);

  RateType rateType() const override { return RateType::Composite; }
  bool isContinuousOrZOHContinuous() const override { return container().hasOnlyContinuousOrZOHContinuous(); }

  // See legacy::ComputeSampleTimeGCD.
  Handle computeGCD(bool forceDiscrete) const { return forceDiscrete ? discreteGCD_ : gcd_; }
  // The members other than model-wide events, as one sample time; empty if there are none.
  Handle getRunTimeRatesOnly() const;
  // Also replaces in the common sample times and the run-time rates.
  void replace(Handle old, Handle replacement) const override;

 private:
  Handles heldSampleTimes() const override;

  mutable Handle discreteGCD_;
  mutable Handle gcd_;
  mutable Handle runTimeRates_;
};

}  // namespace tsexec::execspec::sampletime
