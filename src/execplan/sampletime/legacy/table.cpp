/*
 * Collects distinct rates and derives counts, texts and combined rates from them. Triggered rates
 * have a list of their own, a constant rate is just a flag, and the rest are kept sorted in
 * rates_, whose positions getHybrid and the index methods use. addTsToTable splits composites,
 * drops duplicates and sorts after an insertion. The GCD methods hand their rates to
 * ComputeSampleTimeGCD, which may register the result, while computeFundamentalRate works on plain
 * doubles. convertToSampleTime turns the table back into one rate.
 */
#include "execplan/sampletime/legacy/table.hpp"

#include "catalogs/execmsgs/st.hpp"
#include "execplan/app/application.hpp"
#include "execplan/sampletime/composite.hpp"
#include "execplan/sampletime/conversion.hpp"
#include "execplan/sampletime/legacy/arithmetic.hpp"
#include "execplan/sampletime/legacy/gcd.hpp"
#include "execplan/sampletime/shared.hpp"
#include "execplan/util/order.hpp"
#include "platform/engine/report.hpp"
#include "platform/engine/text.hpp"
#include "platform/foundation/memory.hpp"

namespace tsexec::execspec::sampletime::legacy {
namespace {

bool isPeriodic(Handle const& rate) { return rate->isPeriodicDiscrete(); }

Handle const& inheritedRate() { return SampleTimeFactory::getInstance()->inherited_; }

}  // namespace

// Constants are found by the flag, as addTsToTable does not put them into a list. An inherited
// rate is not stored by it either.
bool SampleTimeTable::tsIsInTable(Handle const& rate) const {
  if (rate->isConstant() && hasConstant_) return true;
  return static_cast<bool>(findEqual(rate->isTriggered() ? triggeredRates_ : rates_, rate));
}

// Kinds that are not named here give false, even if the list holds such a rate.
bool SampleTimeTable::hasRateOfType(RateType type) const {
  switch (type) {
    case RateType::Triggered: return !triggeredRates_.empty();
    case RateType::Constant: return hasConstant_;
    case RateType::Continuous:
    case RateType::ZOHContinuous:
    case RateType::PeriodicDiscrete:
    case RateType::Union:
      return std::ranges::any_of(rates_, [type](Handle const& rate) { return rate->rateType() == type; });
    default: return false;
  }
}

// Model-wide events do not count. Continuous plus zero-order hold is not hybrid, but other pairs
// are. With fewer than two rates left, a triggered rate makes the table hybrid only next to an
// asynchronous rate or a union.
bool SampleTimeTable::getHybrid() const {
  auto const count =
      std::ranges::count_if(rates_, [](Handle const& rate) { return !rate->isModelWideEvent(); });
  // Both elements exist, since the list is at least as long as the count. The test by position
  // relies on the sorted order.
  if (count == 2 && rates_[0]->isContinuous() && rates_[1]->isZOHContinuous()) return false;
  if (count > 1) return true;
  return !triggeredRates_.empty() &&
         std::ranges::any_of(rates_, [](Handle const& rate) { return rate->isAsync() || rate->isUnion(); });
}

// The list is sorted by kind, so the periodic rates lie together.
int SampleTimeTable::getNumPeriodicTs() const {
  return static_cast<int>(std::ranges::count_if(rates_, isPeriodic));
}

int SampleTimeTable::getNumSyncTs() const {
  return static_cast<int>(std::ranges::count_if(rates_, [](Handle const& rate) {
    return rate->isContinuousOrZOHContinuous() || rate->isPeriodicDiscrete() || rate->isVariable();
  }));
}

int SampleTimeTable::getFirstPeriodicIndex() const {
  auto const first = std::ranges::find_if(rates_, isPeriodic);
  return first == rates_.end() ? -1 : static_cast<int>(first - rates_.begin());
}

int SampleTimeTable::getLastPeriodicIndex() const {
  // Searching backwards, a periodic rate at index 3 of 5 is found one step in, 4 steps before
  // rend, and 4 - 1 is 3. If there is none the distance is 0, which gives -1 as in
  // getFirstPeriodicIndex.
  return static_cast<int>(rates_.rend() - std::find_if(rates_.rbegin(), rates_.rend(), isPeriodic)) - 1;
}

Handles SampleTimeTable::periodicRates() const {
  Handles periodic;
  std::ranges::copy_if(rates_, std::back_inserter(periodic), isPeriodic);
  return periodic;
}

// A composite is broken up at all depths, while a union goes into the list whole.
void SampleTimeTable::addTsToTable(Handle const& rate) {
  if (auto const* const composite = rate.as<CompositeSampleTime>()) {
    for (Handle const& member : composite->rates()) addTsToTable(member);
    return;
  }
  if (tsIsInTable(rate)) return;
  if (rate->isConstant()) {
    hasConstant_ = true;
    return;
  }
  // This comes before the test for an inherited rate on purpose: that rate is not stored, yet it
  // does end the state in which the table holds nothing but constants. computeGCD depends on the
  // difference.
  onlyConstant_ = false;
  if (rate->isInherited()) return;
  Handles& list = rate->isTriggered() ? triggeredRates_ : rates_;
  list.push_back(rate);
  util::mergeSort(list);
}

// Takes the rates_ of the other table and its flags, but not its triggered rates. One sort after
// the loop is enough.
void SampleTimeTable::addToTable(SampleTimeTable const& other) {
  for (Handle const& rate : other.rates_) {
    if (!tsIsInTable(rate)) rates_.push_back(rate);
  }
  util::mergeSort(rates_);
  onlyConstant_ &= other.onlyConstant_;
  hasConstant_ |= other.hasConstant_;
}

void SampleTimeTable::addAsyncTsToTable(SampleTimeTable const& other) {
  for (Handle const& rate : other.rates_) {
    // With false, constant and model-wide members of a set are not ignored in the test.
    if (!ContainsOnlySpecificAsync(rate, false) || tsIsInTable(rate)) continue;
    rates_.push_back(rate);
    onlyConstant_ = false;
  }
  util::mergeSort(rates_);
}

void SampleTimeTable::replaceTs(Handles& list, Handle const& old, Handle const& replacement) {
  replaceEqual(list, old, replacement);
}

// A table without periodic rates passes an empty list and so gets the inherited rate.
Handle SampleTimeTable::computePeriodicGCD(app::Application* application, bool forceDiscrete) const {
  return ComputeSampleTimeGCD(periodicRates(), application, forceDiscrete);
}

Handle SampleTimeTable::computeGCD(app::Application* application, bool forceDiscrete) const {
  if (rates_.empty()) {
    // The constant rate is the answer only if nothing else was ever added. A constant and an
    // inherited rate together give the inherited one, unlike in convertToSampleTime.
    if (onlyConstant_ && hasConstant_) return ConstantSampleTime::getInstance();
    return triggeredRates_.empty() ? inheritedRate() : triggeredRates_.front();
  }
  Handle const common = ComputeSampleTimeGCD(rates_, application, forceDiscrete);
  // A triggered rate takes precedence over an asynchronous result but not over the other kinds.
  return common->isAsync() && !triggeredRates_.empty() ? triggeredRates_.front() : common;
}

// The step at which all periodic rates and their offsets fall on whole multiples, counted from 0.
// A fixed step of 6 and the rate [4, 2] give the values 6, 4 and 2, hence 2. Without periodic
// rates the given step is returned as it is.
double SampleTimeTable::computeFundamentalRate(double fixedStepSize) const {
  Handles const periodic = periodicRates();
  if (periodic.empty()) return fixedStepSize;

  // Room for the fixed step and for a period and an offset per rate: three rates need at most 7
  // values. Zero steps and offsets are left out below, because a single 0 would make
  // ComputeBaseRate return 0.
  std::unique_ptr<double[], utDeleter> const values(
      static_cast<double*>(utMalloc((2 * periodic.size() + 1) * sizeof(double))));
  if (!values) tssvThrowIExceptionFromDiagnostic(tssvCreateMemoryAllocationDiagnostic(), nullptr);
  int count = 0;
  if (fixedStepSize > 0) values[count++] = fixedStepSize;
  for (Handle const& rate : periodic) {
    auto const [period, offset] = rate->encoding();
    values[count++] = period;
    if (offset > 0) values[count++] = offset;
  }
  return ComputeBaseRate(count, values.get());
}

// Triggered rates matter only while rates_ is empty, and then they come before a constant.
Handle SampleTimeTable::convertToSampleTime() const {
  if (rates_.empty()) {
    if (!triggeredRates_.empty()) return triggeredRates_.front();
    return hasConstant_ ? ConstantSampleTime::getInstance() : inheritedRate();
  }
  if (rates_.size() == 1 && !hasConstant_) return rates_.front();

  Handles members = rates_;
  if (hasConstant_) members.push_back(ConstantSampleTime::getInstance());
  // The constant was appended last, so the front is a rate from the list, and its application
  // registers the composite. If it has none, the inherited rate is returned.
  app::Application* const application = members.front()->application();
  return application ? application->registerCompositeSampleTime(members) : inheritedRate();
}

std::u16string SampleTimeTable::printPeriodicAsCstring() const {
  Handles const periodic = periodicRates();
  if (periodic.empty())
    return tssvGetMessageFromMessageIDAsUString(TesselExecution::st::NoSampleTimeExist(), true);
  std::u16string text;
  // The messages are joined with no separator of their own.
  for (Handle const& rate : periodic) {
    text += tssvGetMessageFromMessageIDAsUString(
        TesselExecution::st::OnlyPeriodicSampleTime(rate->toString(false)), true);
  }
  return text;
}

SampleTimeTable SampleTimeTable::operator-(SampleTimeTable const& other) const {
  SampleTimeTable difference;
  for (Handles const* const list : {&rates_, &triggeredRates_}) {
    for (Handle const& rate : *list) {
      if (!other.tsIsInTable(rate)) difference.addTsToTable(rate);
    }
  }
  // The flag is worked out apart from the loops, because constants are in neither list.
  difference.hasConstant_ = hasConstant_ && !other.hasConstant_;
  return difference;
}

SampleTimeTable SampleTimeTable::operator+(SampleTimeTable const& other) const {
  SampleTimeTable sum;
  for (Handles const* const list : {&rates_, &other.rates_, &triggeredRates_, &other.triggeredRates_}) {
    // Adding one by one merges rates that both tables hold and keeps the sum sorted.
    for (Handle const& rate : *list) sum.addTsToTable(rate);
  }
  sum.hasConstant_ = hasConstant_ || other.hasConstant_;
  return sum;
}

}  // namespace tsexec::execspec::sampletime::legacy
