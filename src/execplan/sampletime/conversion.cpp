/*
 * Looks into rates that may hold several others, and turns rates into arrays of doubles. The
 * functions that take a handle use as<> to tell a set from a single rate. ConvertToDoubleMatrix
 * calls itself for the members of a composite, down to LocalConvertToDoubleMatrix, which writes
 * one rate.
 */
#include "execplan/sampletime/conversion.hpp"

#include <algorithm>

#include "execplan/features.hpp"
#include "execplan/sampletime/composite.hpp"
#include "platform/arrays/matrix.hpp"

namespace tsexec::execspec::sampletime {
namespace {

bool isOrHas(Handle const& rate, RateType type) {
  auto const matches = [type](Handle const& each) { return each->rateType() == type; };
  auto const* const composite = rate.as<CompositeSampleTime>();
  return composite ? std::ranges::any_of(composite->rates(), matches) : matches(rate);
}

}  // namespace

bool IsOrHasContinuous(Handle const& rate) { return isOrHas(rate, RateType::Continuous); }

bool IsOrHasZOHContinuous(Handle const& rate) { return isOrHas(rate, RateType::ZOHContinuous); }

// The flag matters only for a set; a single rate is judged by its own kind.
bool legacy::ContainsOnlySpecificAsync(Handle const& rate, bool ignoreConstantAndModelWide) {
  auto const* const set = rate.as<SampleTimeSet>();
  return set ? set->container().containsOnlySpecificAsync(ignoreConstantAndModelWide)
             : rate->isSpecificAsync();
}

qxArray* legacy::LocalConvertToDoubleMatrix(SampleTime const& rate, bool compact) {
  auto const [period, offset] = rate.encoding();
  // With compact, the rate [0.5, 0] becomes the scalar 0.5, while [0.5, 0.1] stays a pair because
  // the offset would be lost.
  if (compact && offset == 0) return qxCreateDoubleScalar(period);
  qxArray* const pair = qxCreateDoubleMatrix(1, 2, qxREAL);
  auto const values = matrix::real<double>(pair);
  values[0] = period;
  values[1] = offset;
  return pair;
}

qxArray* legacy::ConvertToDoubleMatrix(Handle const& rate, bool forceDiscrete, bool compact) {
  if (!rate) return nullptr;
  auto const* const composite = rate.as<CompositeSampleTime>();
  if (!composite) return LocalConvertToDoubleMatrix(*rate, compact);
  if (TSFEAT_CompositeSampleTimeReportsAsGCD->isOn())
    return LocalConvertToDoubleMatrix(*composite->computeGCD(forceDiscrete), compact);

  // Members are converted with compact off, so a single rate in a cell is a full pair even if the
  // caller asked for the short form.
  qxSize const count = composite->rates().size();
  auto cells = matrix::adopt(qxCreateCellArray(1, &count));
  for (qxSize i = 0; i < count; ++i)
    qxSetCell(cells.get(), i, ConvertToDoubleMatrix(composite->rates()[i], true, false));
  return matrix::to_vexor(std::move(cells));
}

}  // namespace tsexec::execspec::sampletime
