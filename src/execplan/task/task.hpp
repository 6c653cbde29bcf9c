// A unit of scheduling: the rates that run together, at one priority, on one clock. Its domain owns it.

#pragma once

#include <string>

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::task {

class VX_EXPORT Task {
 public:
  // Without a time clock, the task takes its time from its own clock.
  Task(clock::Clock& clock, std::u16string name, clock::Clock* timeClock)
      : clock_(&clock), name_(std::move(name)), timeClock_(timeClock ? timeClock : &clock) {}
  Task(Task const&) = delete;
  Task& operator=(Task const&) = delete;

  clock::Clock* clock() const { return clock_; }
  clock::Clock* timeClock() const { return timeClock_; }
  std::u16string const& name() const { return name_; }

  int priority() const { return priority_; }
  void priority(int value) { priority_ = value; }
  bool hasPriority() const { return priority_ != kUnassignedPriority; }

  // In handle order.
  sampletime::Handles const& rates() const { return rates_; }
  // The task's rate that equals `rate`, or an empty handle.
  sampletime::Handle findRate(sampletime::Handle const& rate) const;
  // Does not look for duplicates.
  void bindRate(sampletime::Handle const& rate);
  // The first rate, or the second if the first is continuous. Empty if there are no rates.
  sampletime::Handle legacyBaseRate() const;

  bool needsTimeDuringExecution() const { return needsTimeDuringExecution_; }
  // Tells the time clock too.
  void setNeedsTimeDuringExecution();

  // Whether any of its rates was in the table that the application was last synchronized with.
  bool hasRateInTable() const { return hasRateInTable_; }
  void hasRateInTable(bool value) { hasRateInTable_ = value; }

  // The task order: by clock name, then by priority if both have one, then by rates, then by name. While only
  // some tasks have a priority it can be cyclic, so sort with util::mergeSort.
  bool operator<(Task const& other) const;

 private:
  clock::Clock* const clock_;
  std::u16string const name_;
  int priority_ = kUnassignedPriority;
  clock::Clock* const timeClock_;
  sampletime::Handles rates_;
  bool needsTimeDuringExecution_ = false;
  bool hasRateInTable_ = true;
};

VX_EXPORT bool areSynchronous(Task const& a, Task const& b);

// The name, and a line for each rate.
VX_EXPORT std::u16string legacyPrintTaskAsString(Task const* task);

}  // namespace tsexec::execspec::task
