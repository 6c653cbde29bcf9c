// Questions that look into composites, and sample times as arrays of doubles. The caller owns the arrays.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

namespace tsexec::execspec::sampletime {

// Whether the rate, or a direct member of a composite, is of that kind.
VX_EXPORT bool IsOrHasContinuous(Handle const& rate);
VX_EXPORT bool IsOrHasZOHContinuous(Handle const& rate);

namespace legacy {

VX_EXPORT bool ContainsOnlySpecificAsync(Handle const& rate, bool ignoreConstantAndModelWide);

// [period, offset]; if `compact`, just the period where the offset is 0.
VX_EXPORT qxArray* LocalConvertToDoubleMatrix(SampleTime const& rate, bool compact);

// The same, and null for an empty handle. A composite gives a cell for each member or, under
// TSFEAT_CompositeSampleTimeReportsAsGCD, its common sample time.
VX_EXPORT qxArray* ConvertToDoubleMatrix(Handle const& rate, bool forceDiscrete, bool compact);

}  // namespace legacy
}  // namespace tsexec::execspec::sampletime
