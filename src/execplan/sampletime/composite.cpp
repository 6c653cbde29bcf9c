/*
 * Builds the sample time of several rates, finding its two common sample times at construction and
 * its run-time form on request. All three are cached beside the members, so replace must update
 * them too, and heldSampleTimes must list them.
 */
#include "execplan/sampletime/composite.hpp"

#include "execplan/app/application.hpp"
#include "execplan/sampletime/legacy/gcd.hpp"

namespace tsexec::execspec::sampletime {

CompositeSampleTime::CompositeSampleTime(RateContainer const& rates, app::Application* application)
    : SampleTimeSet(rates, application),
      discreteGCD_(legacy::ComputeSampleTimeGCD(rates.rates(), application, true)),
      gcd_(legacy::ComputeSampleTimeGCD(rates.rates(), application, false)) {}

Handle CompositeSampleTime::create(Handles const& rates, app::Application* application) {
  RateContainer const members(rates, false);
  if (members.rates().empty()) return {};
  if (members.rates().size() == 1) return members.rates().front();
  return Handle::make<CompositeSampleTime>(members, application);
}

Handle CompositeSampleTime::getRunTimeRatesOnly() const {
  // An empty handle also means "not found yet", so a composite of model-wide events alone repeats
  // the work at each call.
  if (!runTimeRates_) {
    Handles members = rates();
    std::erase_if(members, [](Handle const& rate) { return rate->isModelWideEvent(); });
    runTimeRates_ = util::required(application(), "application").registerCompositeSampleTime(members);
  }
  return runTimeRates_;
}

// The handles come by value, so overwriting a stored handle cannot change `old` or `replacement`
// halfway through.
void CompositeSampleTime::replace(Handle old, Handle replacement) const {
  util::required(old.get(), "old sample time");
  SampleTimeSet::replace(old, replacement);
  if (discreteGCD_ == old) discreteGCD_ = replacement;
  if (gcd_ == old) gcd_ = replacement;
  if (auto const* const composite = runTimeRates_.as<CompositeSampleTime>()) {
    composite->replace(old, replacement);
  } else if (runTimeRates_ == old) {
    runTimeRates_ = replacement;
  }
}

Handles CompositeSampleTime::heldSampleTimes() const {
  Handles held = rates();
  // Some of these can be empty, as runTimeRates_ is until it is first requested.
  held.insert(held.end(), {discreteGCD_, gcd_, runTimeRates_});
  return held;
}

}  // namespace tsexec::execspec::sampletime
