// The feature flags of the IR. All are off at first. A host that wants to hear of changes points one at a
// flag of its own that has a callback.

#pragma once

#include "platform/engine/feature.hpp"

VX_EXPORT extern TsFeature* TSFEAT_CGIRPoolSanityChecks;
VX_EXPORT extern TsFeature* TSFEAT_CGIRPoolInternalLeakDetection;
VX_EXPORT extern TsFeature* TSFEAT_CGIRCfgPoolInternalLeakDetection;
VX_EXPORT extern TsFeature* TSFEAT_CGIRCompactionCheckInDataAgainstOutData;

namespace CG {

// A flag of the code generator that is off, and lives until the process has ended.
VX_EXPORT TsFeature* defineFeature(char const* name, char const* description);

}  // namespace CG
