#include "platform/codegen/xform/features.hpp"

TsFeature* TSFEAT_CGIRProfilingInstrumentation =
    CG::defineFeature("CGIRProfilingInstrumentation", "Instrument generated code for profiling");
