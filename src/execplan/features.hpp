// The library's feature flags. Both are off at first.

#pragma once

#include "platform/engine/feature.hpp"

// When on, the constant sample time is (inf, inf), and (inf, 0) means a model-wide event.
VX_EXPORT extern TsFeature* const TSFEAT_DecoupleConstantSampleTimeAndTunableParameters;

// When on, ConvertToDoubleMatrix reports a composite as its common sample time and not as its members.
VX_EXPORT extern TsFeature* const TSFEAT_CompositeSampleTimeReportsAsGCD;
