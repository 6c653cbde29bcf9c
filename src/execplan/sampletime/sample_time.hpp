// A sample time, or rate, says when a part of a model runs. Sample times are made by an application and
// shared through handles. A handle may outlive its application, but must then only be dropped.
//
// Handles point to const objects, so the few things that do change (binding, parent, instance index, the
// in-table flag, replaced members) are mutable fields with const setters.

#pragma once

#include <string>

#include "execplan/fwd.hpp"
#include "execplan/rate/encoding.hpp"

namespace tsexec::execspec::sampletime {

using rate::RateType;

// What compareWith answers for bound periodic rates of different applications: not less, greater or equal.
inline constexpr int kNotComparable = -2;

class VX_EXPORT SampleTime {
 public:
  SampleTime(SampleTime const&) = delete;
  SampleTime& operator=(SampleTime const&) = delete;

  virtual RateType rateType() const = 0;
  virtual ~SampleTime() = default;

  bool isConstant() const { return rateType() == RateType::Constant; }
  bool isModelWideEvent() const { return rateType() == RateType::ModelWideEvent; }
  bool isContinuous() const { return rateType() == RateType::Continuous; }
  bool isPeriodicDiscrete() const { return rateType() == RateType::PeriodicDiscrete; }
  bool isGenericAsync() const { return rateType() == RateType::GenericAsync; }
  bool isInherited() const { return rateType() == RateType::Inherited || isGenericAsync(); }
  bool isSpecificAsync() const { return rateType() == RateType::SpecificAsync; }
  bool isAsync() const { return isGenericAsync() || isSpecificAsync(); }
  bool isTriggered() const { return rateType() == RateType::Triggered; }
  bool isVariable() const { return rateType() == RateType::ContinuousVariable; }
  bool isZOHContinuous() const { return rateType() == RateType::ZOHContinuous; }
  bool isComposite() const { return rateType() == RateType::Composite; }
  bool isUnion() const { return rateType() == RateType::Union; }
  virtual bool isContinuousOrZOHContinuous() const { return isContinuous() || isZOHContinuous(); }
  virtual bool isParameterChangeEvent() const { return false; }
  virtual bool isInvariant() const { return isConstant(); }

  virtual bool isBoundToATask() const = 0;
  virtual void setIsBoundToATask() const {}

  virtual rate::Encoding encoding() const = 0;
  void encodeAsPeriodAndOffset(double& period, double& offset) const;
  rate::LegacyRateSpec legacyRateSpec() const;

  // Unless a kind says otherwise, both show the encoding. The caller owns the array. `withOffset` makes a
  // periodic rate show even an offset of 0.
  virtual qxArray* toQxArray() const;
  virtual std::string toString(bool withOffset) const;

  // The rate that this one has been merged into. Only a MergeableSampleTime keeps one.
  virtual Handle getSampleTimeInParent() const { return {}; }
  virtual void setSampleTimeInParent(Handle const&) const {}
  SampleTime const& topmostParent() const;

  // -1, 0, 1 or kNotComparable. `other` must be of this rate type. Unless a kind says otherwise, all its
  // objects are equal.
  virtual int compareWith(SampleTime const& /*other*/) const { return 0; }
  // By rate type, and then by compareWith.
  bool operator<(SampleTime const& other) const { return compareWithAnyKind(other) == -1; }
  bool operator>(SampleTime const& other) const { return compareWithAnyKind(other) == 1; }
  // The same order, but periodic rates compare by period and offset alone, whatever their tasks.
  int compareAsFuncTs(SampleTime const& other) const;

  // Null for the instances that all applications share.
  app::Application* application() const { return application_; }

  // Whether the rate was in the table that its application was last synchronized with.
  bool inTable() const { return inTable_; }
  void setInTable(bool inTable) const { inTable_ = inTable; }

 protected:
  explicit SampleTime(app::Application* application) : application_(application) {}

  int compareWithAnyKind(SampleTime const& other) const;
  // Whether `target` is this object or is kept alive by it.
  bool reaches(SampleTime const& target) const;

 private:
  friend class MergeableSampleTime;

  // The handles that this object keeps, some of which may be empty.
  virtual Handles heldSampleTimes() const { return {getSampleTimeInParent()}; }

  app::Application* const application_;
  mutable bool inTable_ = true;
};

// The kinds that can be merged into a parent.
class VX_EXPORT MergeableSampleTime : public SampleTime {
 public:
  Handle getSampleTimeInParent() const final { return sampleTimeInParent_; }
  // Changes nothing if the parent leads back to this rate, as a parent, member or trigger source: comparing
  // would never end.
  void setSampleTimeInParent(Handle const& parent) const final;

 protected:
  using SampleTime::SampleTime;

 private:
  mutable Handle sampleTimeInParent_;
};

// The first rate of the list that equals `rate`, or an empty handle.
Handle findEqual(Handles const& list, Handle const& rate);
// Sorts into handle order and keeps the first of each run of equal rates.
void sortUnique(Handles& list);
// If the list holds a rate equal to `old`, exchanges it for `replacement` and applies sortUnique.
VX_EXPORT void replaceEqual(Handles& list, Handle const& old, Handle replacement);

}  // namespace tsexec::execspec::sampletime
