// The feature flag of the transforms. It is like those of the IR.

#pragma once

#include "platform/codegen/ir/features.hpp"

VX_EXPORT extern TsFeature* TSFEAT_CGIRProfilingInstrumentation;
