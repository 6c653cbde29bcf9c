/*
 * Supplies the ordering, parent links and list helpers that the kinds of sample time share.
 * Ordering goes by rate type first, so that a kind's compareWith can cast its argument to its own
 * class. Walking up the parents ends only if the links form no cycle, which setSampleTimeInParent
 * sees to.
 */
#include "execplan/sampletime/sample_time.hpp"

#include "execplan/sampletime/conversion.hpp"
#include "execplan/sampletime/legacy/arithmetic.hpp"
#include "execplan/util/order.hpp"

namespace tsexec::execspec::sampletime {

void SampleTime::encodeAsPeriodAndOffset(double& period, double& offset) const {
  rate::Encoding const pair = encoding();
  period = pair.period;
  offset = pair.offset;
}

rate::LegacyRateSpec SampleTime::legacyRateSpec() const {
  auto const [period, offset] = encoding();
  return rate::LegacyRateSpec::classify(period, offset);
}

qxArray* SampleTime::toQxArray() const { return legacy::LocalConvertToDoubleMatrix(*this, false); }

std::string SampleTime::toString(bool) const { return rate::toString(encoding(), false); }

SampleTime const& SampleTime::topmostParent() const {
  SampleTime const* top = this;
  while (SampleTime const* const parent = top->getSampleTimeInParent().get()) top = parent;
  return *top;
}

int SampleTime::compareWithAnyKind(SampleTime const& other) const {
  int const byType = util::compare(rateType(), other.rateType());
  return byType != 0 ? byType : compareWith(other);
}

int SampleTime::compareAsFuncTs(SampleTime const& other) const {
  if (!isPeriodicDiscrete() || !other.isPeriodicDiscrete()) return compareWithAnyKind(other);
  rate::Encoding const a = encoding();
  rate::Encoding const b = other.encoding();
  // Periods that differ by no more than the tolerance of AlmostEqual count as equal, and the
  // offsets then decide.
  if (!legacy::AlmostEqual(a.period, b.period)) return a.period < b.period ? -1 : 1;
  if (!legacy::AlmostEqual(a.offset, b.offset)) return a.offset < b.offset ? -1 : 1;
  return 0;
}

bool SampleTime::reaches(SampleTime const& target) const {
  return this == &target || std::ranges::any_of(heldSampleTimes(), [&](Handle const& held) {
           // A held handle may be empty: a rate without a parent still lists its empty parent
           // handle.
           return held && held->reaches(target);
         });
}

void MergeableSampleTime::setSampleTimeInParent(Handle const& parent) const {
  // An empty parent clears the link. If b already has a as its parent, making b the parent of a
  // changes nothing.
  if (!parent || !parent->reaches(*this)) sampleTimeInParent_ = parent;
}

Handle findEqual(Handles const& list, Handle const& rate) {
  auto const found = std::find(list.begin(), list.end(), rate);
  return found == list.end() ? Handle() : *found;
}

void sortUnique(Handles& list) {
  util::mergeSort(list);
  // std::unique drops only neighbours that are equal, so the sort has to come first.
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

void replaceEqual(Handles& list, Handle const& old, Handle replacement) {
  util::required(replacement.get(), "new sample time");
  auto const found = std::find(list.begin(), list.end(), old);
  if (found == list.end()) return;
  // `replacement` is a copy, so it survives the erasure even if it came from this list.
  list.erase(found);
  list.push_back(std::move(replacement));
  // The new rate may belong elsewhere or equal a member: replacing a with b in {a, b} leaves {b}.
  sortUnique(list);
}

}  // namespace tsexec::execspec::sampletime
