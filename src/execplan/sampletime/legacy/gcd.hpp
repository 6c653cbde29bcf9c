// The one sample time at which all rates of a list can be served.
//
// A continuous rate wins, then a zero-order-hold or continuous-variable one (as zero-order hold), then the
// common divisor of the periodic rates, then an asynchronous, triggered, model-wide or constant rate, in that
// order. An empty list gives the inherited sample time.
//
// Unless `forceDiscrete` is set, a divisor that is not the fastest period, or that is 10^10 times faster than
// the slowest, gives way to the zero-order-hold rate.

#pragma once

#include "execplan/fwd.hpp"

namespace tsexec::execspec::sampletime::legacy {

// A new divisor is registered on the default clock, unless that has custom tasking.
VX_EXPORT Handle ComputeSampleTimeGCDHelper(Handles const& rates, app::Application* application,
                                            bool forceDiscrete);

// Also registers the result with the rates' application: in their task, if they all have the same one.
VX_EXPORT Handle ComputeSampleTimeGCD(Handles const& rates, app::Application* application,
                                      bool forceDiscrete);

}  // namespace tsexec::execspec::sampletime::legacy
