// The members of a composite or a union: rates in handle order, no two of them equal and none a composite.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime {

class VX_EXPORT RateContainer {
 public:
  // The first inherited or generic asynchronous rate, if there is one, becomes the only member.
  RateContainer(Handles const& rates, bool forUnion);

  // Appends the rate, or the members of a composite. `forUnion` also opens unions and leaves constants out.
  static void addSampleTime(Handles& output, Handle const& rate, bool forUnion);

  Handles const& rates() const { return rates_; }
  bool contains(Handle const& rate) const;
  bool contains(RateContainer const& other) const;
  // Whether the members are exactly a continuous and a zero-order-hold rate.
  bool hasOnlyContinuousOrZOHContinuous() const;
  bool containsOnlySpecificAsync(bool ignoreConstantAndModelWide) const;
  // By size, and then member by member.
  int compareWith(RateContainer const& other) const;

  void replace(Handle const& old, Handle const& replacement) { replaceEqual(rates_, old, replacement); }

  // A column of cells, which the caller owns.
  qxArray* toQxArray() const;
  std::string toString(bool withOffset) const;

 private:
  Handles rates_;
};

// What composites and unions have in common. They have no encoding: both numbers are NaN.
class VX_EXPORT SampleTimeSet : public SampleTime {
 public:
  bool isBoundToATask() const final { return false; }
  rate::Encoding encoding() const final;
  qxArray* toQxArray() const final { return rates_.toQxArray(); }
  std::string toString(bool withOffset) const final { return rates_.toString(withOffset); }
  int compareWith(SampleTime const& other) const override;

  RateContainer const& container() const { return rates_; }
  Handles const& rates() const { return rates_.rates(); }
  // For a set of this one's own kind, whether all its members are here.
  bool contains(Handle const& rate) const;
  // The arguments are copies, since either may be a member.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void replace(Handle old, Handle replacement) const { rates_.replace(old, replacement); }

 protected:
  SampleTimeSet(RateContainer const& rates, app::Application* application)
      : SampleTime(application), rates_(rates) {}

 private:
  Handles heldSampleTimes() const override { return rates(); }

  mutable RateContainer rates_;
};

}  // namespace tsexec::execspec::sampletime
