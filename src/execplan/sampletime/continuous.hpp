// The sample times that follow a clock's solver. The clock makes them: see Clock::registerRate.

#pragma once

#include <optional>

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime {

// Runs at every step. The continuous rates of all clocks are equal.
class VX_EXPORT ContinuousSampleTime final : public MergeableSampleTime {
 public:
  explicit ContinuousSampleTime(clock::Clock& owner);

  RateType rateType() const override { return RateType::Continuous; }
  bool isBoundToATask() const override { return true; }
  rate::Encoding encoding() const override { return {0, 0}; }

  clock::Clock* const clock;
};

// Runs at every major step, and holds its value in between.
class VX_EXPORT ZOHContinuousSampleTime final : public MergeableSampleTime {
 public:
  explicit ZOHContinuousSampleTime(clock::Clock& owner);

  RateType rateType() const override { return RateType::ZOHContinuous; }
  bool isBoundToATask() const override { return true; }
  rate::Encoding encoding() const override { return {0, 1}; }

  clock::Clock* const clock;
};

// Runs at the times that an event source asks for.
class VX_EXPORT ContinuousVariableSampleTime final : public SampleTime {
 public:
  ContinuousVariableSampleTime(clock::Clock& owner, clock::EventSource const& eventSource);

  RateType rateType() const override { return RateType::ContinuousVariable; }
  bool isBoundToATask() const override { return true; }
  rate::Encoding encoding() const override {
    return {rate::kVariablePeriod, static_cast<double>(getInstanceIndex())};
  }
  std::string toString(bool) const override;
  // Those with an instance index come first, by index; the others follow, by source.
  int compareWith(SampleTime const& other) const override;

  // 0 while there is none.
  std::uint64_t getInstanceIndex() const { return instanceIndex_.value_or(0); }
  void setInstanceIndex(std::uint64_t index) const { instanceIndex_ = index; }
  void resetInstanceIndex() const { instanceIndex_.reset(); }

  clock::Clock* const clock;
  clock::EventSource const* const source;

 private:
  mutable std::optional<std::uint64_t> instanceIndex_;
};

namespace legacy {

// Throws std::invalid_argument for a rate of another kind.
VX_EXPORT void setContinuousVariableSampleTimeIndex(Handle const& rate, std::uint64_t index);

}  // namespace legacy
}  // namespace tsexec::execspec::sampletime
