/*
 * Sorts a list of rates into slots by kind and picks the common rate from those slots by
 * precedence. ComputeSampleTimeGCDHelper feeds the list to RatesByKind, which opens up composites
 * and unions and passes periodic rates on to PeriodicRates, where the divisor is worked out.
 * ComputeSampleTimeGCD runs the helper, then uses homeOf to find where a continuous,
 * zero-order-hold or periodic result belongs. The helper can register rates as well, so neither
 * function is a pure computation.
 */
#include "execplan/sampletime/legacy/gcd.hpp"

#include <algorithm>

#include "execplan/app/application.hpp"
#include "execplan/sampletime/legacy/arithmetic.hpp"
#include "execplan/sampletime/legacy/periodic.hpp"
#include "execplan/sampletime/shared.hpp"

namespace tsexec::execspec::sampletime::legacy {
namespace {

constexpr double kSpreadLimit = 1e10;

// Gathers periodic rates together with their extremes, which common needs to judge the divisor.
class PeriodicRates {
 public:
  void add(Handle const& rate) {
    auto const [period, offset] = rate->encoding();
    largestPeriod_ = std::max(largestPeriod_, period);
    smallestPeriod_ = std::min(smallestPeriod_, period);
    smallestOffset_ = std::min(smallestOffset_, offset);
    // Repeats of the first rate are dropped, so a list that holds one rate many times still counts
    // as one and common returns that rate unchanged. Other repeats may stay, as they do not alter
    // a divisor.
    if (rates_.empty() || rate != rates_.front()) rates_.push_back(rate);
  }

  // Empty if no rate was added.
  Handle common(app::Application* application, bool forceDiscrete) const {
    if (rates_.size() < 2) return rates_.empty() ? Handle() : rates_.front();
    // The application is needed only from here on; with fewer than two rates it may be null.
    app::Application& owner = util::required(application, "application");
    auto const [base, offset] = divisor();
    // Periods 2 and 4 have the divisor 2, which is the fastest period and stays. Periods 2 and 3
    // have the divisor 1, which neither rate runs at, so without forceDiscrete the zero-order-hold
    // rate is used.
    if (!forceDiscrete && (base != smallestPeriod_ || largestPeriod_ / base >= kSpreadLimit))
      return owner.registerZOHContinuousSampleTime(nullptr);
    Handle const registered =
        owner.legacyRegisterRate(base, offset, owner.getDefaultClock(), task::kUnassignedPriority);
    // If the registration yields no rate, the caller still gets one with the right numbers, but
    // unregistered.
    return registered ? registered : Handle::make<LegacySampleTime>(application, base, offset);
  }

 private:
  rate::Encoding divisor() const {
    thread_local std::vector<double> values;  // kept, because every composite comes here twice
    values.clear();
    bool sameOffsets = true;
    for (Handle const& rate : rates_) {
      auto const [period, offset] = rate->encoding();
      values.push_back(period);
      // Offsets count by their distance from the smallest one. Periods 4 and 4 with offsets 0 and
      // 2 give the values 4, 4 and 2, and so the result [2, 0].
      if (offset > 0 && offset != smallestOffset_) {
        values.push_back(offset - smallestOffset_);
        sameOffsets = false;
      }
    }
    double const base = ComputeBaseRate(static_cast<int>(values.size()), values.data());
    // An offset is kept only if the rates share it and it is below the base: periods 2 and 4, both
    // with offset 1, give [2, 1]. With periods 4 and 6 and offset 3, the base 2 is too small for
    // the offset, which is folded in to give [1, 0].
    if (smallestOffset_ >= base || (smallestOffset_ > 0 && !sameOffsets))
      return {commonDivisor(base, smallestOffset_), 0};
    return {base, smallestOffset_};
  }

  Handles rates_;
  double largestPeriod_ = 0;
  double smallestPeriod_ = rate::kInfinity;
  double smallestOffset_ = rate::kInfinity;
};

// The rate that stands for each kind in a list.
class RatesByKind {
 public:
  void add(Handle const& rate) {
    switch (rate->rateType()) {
      case RateType::Triggered: triggered_ = rate; break;
      case RateType::Continuous: continuous_ = rate; break;
      case RateType::ZOHContinuous: zoh_ = rate; break;
      case RateType::PeriodicDiscrete: periodic_.add(rate); break;
      case RateType::Constant: constant_ = rate; break;
      case RateType::GenericAsync: genericAsync_ = rate; break;
      case RateType::ContinuousVariable:
        zoh_ = rate->application()->registerZOHContinuousSampleTime(nullptr);
        break;
      case RateType::SpecificAsync: addSpecificAsync(rate); break;
      case RateType::Composite:
      case RateType::Union:
        for (Handle const& member : rate.as<SampleTimeSet>()->rates()) add(member);
        break;
      case RateType::Inherited: break;
      case RateType::ModelWideEvent:
        // The first model-wide event holds the slot until a different one arrives that is not
        // invariant.
        if (!modelWideEvent_ || (modelWideEvent_ != rate && !rate->isInvariant())) modelWideEvent_ = rate;
        break;
    }
  }

  Handle const& continuous() const { return continuous_; }

  Handle commonWithoutContinuous(app::Application* application, bool forceDiscrete) const {
    // Returning before the list below is built keeps periodic_.common from registering a divisor
    // that nobody would use.
    if (zoh_) return zoh_;
    for (Handle const& rate : {periodic_.common(application, forceDiscrete), specificAsync_, genericAsync_,
                               triggered_, modelWideEvent_, constant_}) {
      if (rate) return rate;
    }
    return SampleTimeFactory::getInstance()->inherited_;
  }

 private:
  void addSpecificAsync(Handle const& rate) {
    // Two different rates leave just the generic one. Without this flag a third would find
    // specificAsync_ empty, fill it and win over the generic rate.
    if (severalAsync_) return;
    if (!specificAsync_) {
      specificAsync_ = rate;
    } else if (specificAsync_ != rate) {
      specificAsync_ = {};
      genericAsync_ = SampleTimeFactory::getInstance()->genericAsync_;
      severalAsync_ = true;
    }
  }

  PeriodicRates periodic_;
  Handle continuous_, zoh_, specificAsync_, genericAsync_, triggered_, modelWideEvent_, constant_;
  bool severalAsync_ = false;
};

// Where the common sample time of some rates is registered. Either may be null.
struct Home {
  app::Application* application = nullptr;
  task::Task* task = nullptr;
};

// Rates without a task do not count against a common one, but two different tasks leave the result
// with the application alone. A single rate without an application, unless constant or variable,
// empties the whole result.
Home homeOf(Handles const& rates) {
  Home home;
  bool severalTasks = false;
  for (Handle const& rate : rates) {
    if (rate->isConstant() || rate->isVariable()) continue;
    home.application = rate->application();
    if (!home.application) return {};
    task::Task* const task = rate->isBoundToATask() ? home.application->getTask(rate) : nullptr;
    if (!task) continue;
    severalTasks |= home.task && home.task != task;
    home.task = task;
  }
  if (severalTasks) home.task = nullptr;
  return home;
}

}  // namespace

Handle ComputeSampleTimeGCDHelper(Handles const& rates, app::Application* application, bool forceDiscrete) {
  RatesByKind kinds;
  for (Handle const& rate : rates) {
    kinds.add(rate);
    // Asked after each rate, since a continuous one settles the result and may also have come from
    // inside a composite or union.
    if (kinds.continuous()) return kinds.continuous();
  }
  return kinds.commonWithoutContinuous(application, forceDiscrete);
}

Handle ComputeSampleTimeGCD(Handles const& rates, app::Application* application, bool forceDiscrete) {
  Handles const given = rates;  // which may be a task's own list, and grow with the registration
  Handle const candidate = ComputeSampleTimeGCDHelper(given, application, forceDiscrete);
  // The remaining kinds are returned as the helper found them, with no registration here.
  if (!candidate->isPeriodicDiscrete() && !candidate->isContinuousOrZOHContinuous()) return candidate;

  Home const home = homeOf(given);
  if (!home.application) return candidate;
  if (candidate->isContinuous()) return home.application->registerContinuousSampleTime(nullptr);
  if (candidate->isZOHContinuous()) return home.application->registerZOHContinuousSampleTime(nullptr);
  Handle const registered = home.application->registerSampleTime(candidate, home.task);
  return registered ? registered : candidate;
}

}  // namespace tsexec::execspec::sampletime::legacy
