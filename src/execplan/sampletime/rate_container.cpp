/*
 * Builds and compares the member lists behind composites and unions. The constructor flattens
 * nested sets into one list and then sorts it, and the checks that go by position rely on that
 * order. SampleTimeSet forwards to its container.
 */
#include "execplan/sampletime/rate_container.hpp"

#include "execplan/util/order.hpp"
#include "platform/arrays/matrix.hpp"

namespace tsexec::execspec::sampletime {

RateContainer::RateContainer(Handles const& rates, bool forUnion) {
  for (Handle const& rate : rates) {
    if (rate->isInherited()) {
      // Drops whatever earlier passes collected, so a periodic rate followed by an inherited one
      // leaves just the inherited one.
      rates_ = {rate};
      return;
    }
    addSampleTime(rates_, rate, forUnion);
  }
  sortUnique(rates_);
}

void RateContainer::addSampleTime(Handles& output, Handle const& rate, bool forUnion) {
  // The recursion opens sets at any depth. A composite of a constant and a union of a and b yields
  // the constant and the union as they are, but a and b with `forUnion`.
  if (rate->isComposite() || (forUnion && rate->isUnion())) {
    for (Handle const& member : rate.as<SampleTimeSet>()->rates()) addSampleTime(output, member, forUnion);
  } else if (!forUnion || !rate->isConstant()) {
    output.push_back(rate);
  }
}

bool RateContainer::contains(Handle const& rate) const { return static_cast<bool>(findEqual(rates_, rate)); }

bool RateContainer::contains(RateContainer const& other) const {
  return std::ranges::all_of(other.rates_, [this](Handle const& rate) { return contains(rate); });
}

bool RateContainer::hasOnlyContinuousOrZOHContinuous() const {
  return rates_.size() == 2 && rates_[0]->isContinuous() && rates_[1]->isZOHContinuous();
}

bool RateContainer::containsOnlySpecificAsync(bool ignoreConstantAndModelWide) const {
  // True for an empty container.
  return std::ranges::all_of(rates_, [&](Handle const& rate) {
    if (rate->isConstant() || rate->isModelWideEvent()) return ignoreConstantAndModelWide;
    // The flag is not passed on: a model-wide event inside a union fails the test even if the
    // caller ignores those outside.
    if (rate->isUnion()) return rate.as<SampleTimeSet>()->container().containsOnlySpecificAsync(false);
    return rate->isSpecificAsync();
  });
}

int RateContainer::compareWith(RateContainer const& other) const {
  if (int const bySize = util::compare(rates_.size(), other.rates_.size())) return bySize;
  for (std::size_t i = 0; i < rates_.size(); ++i) {
    SampleTime const& mine = *rates_[i];
    SampleTime const& theirs = *other.rates_[i];
    // The same object needs no comparison. Members that answer kNotComparable are neither less nor
    // greater, so the next pair decides.
    if (&mine == &theirs) continue;
    if (mine < theirs) return -1;
    if (mine > theirs) return 1;
  }
  return 0;
}

qxArray* RateContainer::toQxArray() const {
  auto cells = matrix::adopt(qxCreateCellMatrix(rates_.size(), 1));
  for (std::size_t i = 0; i < rates_.size(); ++i) qxSetCell(cells.get(), i, rates_[i]->toQxArray());
  return matrix::to_vexor(std::move(cells));
}

std::string RateContainer::toString(bool withOffset) const {
  std::string text = "{";
  for (Handle const& rate : rates_) {
    if (&rate != rates_.data()) text += ", ";
    text += rate->toString(withOffset);
  }
  return text + '}';
}

rate::Encoding SampleTimeSet::encoding() const {
  constexpr double kNone = -std::numeric_limits<double>::quiet_NaN();
  return {kNone, kNone};
}

int SampleTimeSet::compareWith(SampleTime const& other) const {
  return rates_.compareWith(dynamic_cast<SampleTimeSet const&>(other).rates_);
}

bool SampleTimeSet::contains(Handle const& rate) const {
  // Only a set of the same kind is opened. A composite asked about a union looks for that union as
  // a single member.
  if (rate->rateType() == rateType()) return rates_.contains(rate.as<SampleTimeSet>()->rates_);
  return rates_.contains(rate);
}

}  // namespace tsexec::execspec::sampletime
