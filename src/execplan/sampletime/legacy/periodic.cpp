/*
 * Compares periodic rates and derives new ones from them, with the application needed wherever
 * tasks or registration come in.
 */
#include "execplan/sampletime/legacy/periodic.hpp"

#include <cmath>

#include "execplan/app/application.hpp"

namespace tsexec::execspec::sampletime::legacy {

int LegacySampleTime::compareWith(SampleTime const& other) const {
  if (int const byRate = compareAsFuncTs(other)) return byRate;
  // An unbound rate thus equals a bound one with the same period and offset, whatever task that
  // one is in.
  if (!isBoundToATask() || !other.isBoundToATask()) return 0;

  SampleTime const& mine = topmostParent();
  SampleTime const& theirs = other.topmostParent();
  if (mine.application() != theirs.application()) return kNotComparable;
  // Parents may be shared instances, which have neither application nor task.
  return mine.application() ? mine.application()->compareSampleTimes(mine, theirs)
                            : mine.compareAsFuncTs(theirs);
}

bool LegacySampleTime::isMultipleOf(SampleTime const& other) const {
  if (!other.isPeriodicDiscrete()) return false;
  double const divisor = other.encoding().period;
  if (divisor > period_) return false;
  double const ratio = period_ / divisor;
  // The tolerance is relative and absorbs rounding: 0.3 / 0.1 falls just below 3 and still passes,
  // while 2.5 fails. A divisor of 0 gives NaN here, hence false.
  return std::abs(ratio - std::floor(ratio + 0.5)) <= std::abs(ratio) * 0x1p-45;
}

Handle LegacySampleTime::MultipleOf(double factor) const {
  return util::required(application(), "application")
      .legacyRegisterRate(period_ * factor, offset_ * factor, nullptr, task::kUnassignedPriority);
}

}  // namespace tsexec::execspec::sampletime::legacy
