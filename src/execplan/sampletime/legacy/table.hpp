// A set of sample times as the engine's older parts keep it: a sorted list of rates, another of triggered
// rates, and a flag for the constant rate. It is a value; copies share the rates.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime::legacy {

class VX_EXPORT SampleTimeTable {
 public:
  virtual ~SampleTimeTable() = default;

  Handles const& rates() const { return rates_; }
  Handles const& triggeredRates() const { return triggeredRates_; }
  bool hasConstant() const { return hasConstant_; }
  // No other rate has been added, not even an inherited one.
  bool onlyConstant() const { return onlyConstant_; }

  bool tsIsInTable(Handle const& rate) const;
  // Answers only for triggered, continuous, zero-order-hold, periodic, constant and union rates.
  bool hasRateOfType(RateType type) const;
  // Whether the table mixes rates. Model-wide events do not count, and continuous goes with zero-order hold.
  bool getHybrid() const;
  int getNumPeriodicTs() const;
  // The continuous rates of all three kinds, and the periodic ones.
  int getNumSyncTs() const;
  // Indices into rates(); -1 if there is no periodic rate.
  int getFirstPeriodicIndex() const;
  int getLastPeriodicIndex() const;

  void copyFrom(SampleTimeTable const& other) { *this = other; }
  // A composite adds its members. An inherited rate is not stored.
  void addTsToTable(Handle const& rate);
  // Leaves out the other table's triggered rates, which operator+ does take.
  void addToTable(SampleTimeTable const& other);
  // Takes only the specific asynchronous rates and their unions.
  void addAsyncTsToTable(SampleTimeTable const& other);
  static void replaceTs(Handles& list, Handle const& old, Handle const& replacement);
  void replaceTs(Handle const& old, Handle const& replacement) { replaceTs(rates_, old, replacement); }

  // See ComputeSampleTimeGCD.
  Handle computePeriodicGCD(app::Application* application, bool forceDiscrete) const;
  Handle computeGCD(app::Application* application, bool forceDiscrete) const;
  // The common divisor of the periods, the positive offsets and a positive `fixedStepSize`. Without periodic
  // rates it is `fixedStepSize`.
  double computeFundamentalRate(double fixedStepSize) const;
  // The one sample time that stands for the table; a composite if need be.
  Handle convertToSampleTime() const;
  std::u16string printPeriodicAsCstring() const;

  SampleTimeTable operator-(SampleTimeTable const& other) const;
  SampleTimeTable operator+(SampleTimeTable const& other) const;
  bool operator==(SampleTimeTable const& other) const = default;

 private:
  Handles periodicRates() const;

  Handles rates_;
  Handles triggeredRates_;
  bool hasConstant_ = false;
  bool onlyConstant_ = true;
};

}  // namespace tsexec::execspec::sampletime::legacy
