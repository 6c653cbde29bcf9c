// The sample times that belong to no application. Their shared instances live until the process ends.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime {

// Runs once: the period is infinite.
class VX_EXPORT ConstantSampleTime final : public SampleTime {
 public:
  ConstantSampleTime() : SampleTime(nullptr) {}
  static Handle getInstance();

  RateType rateType() const override { return RateType::Constant; }
  bool isBoundToATask() const override { return false; }
  rate::Encoding encoding() const override;
};

// Asynchronous, with no word on the event.
class VX_EXPORT GenericAsyncSampleTime final : public SampleTime {
 public:
  GenericAsyncSampleTime() : SampleTime(nullptr) {}
  static Handle create() { return Handle::make<GenericAsyncSampleTime>(); }

  RateType rateType() const override { return RateType::GenericAsync; }
  bool isBoundToATask() const override { return false; }
  rate::Encoding encoding() const override { return {rate::kEventPeriod, -rate::kInfinity}; }
};

// Taken from the surroundings.
class VX_EXPORT InheritedSampleTime final : public SampleTime {
 public:
  InheritedSampleTime() : SampleTime(nullptr) {}
  static Handle create() { return Handle::make<InheritedSampleTime>(); }

  RateType rateType() const override { return RateType::Inherited; }
  bool isBoundToATask() const override { return false; }
  rate::Encoding encoding() const override { return {rate::kEventPeriod, 0}; }
};

struct VX_EXPORT SampleTimeFactory {
  static SampleTimeFactory* getInstance();

  Handle const genericAsync_ = GenericAsyncSampleTime::create();
  Handle const inherited_ = InheritedSampleTime::create();
};

}  // namespace tsexec::execspec::sampletime
