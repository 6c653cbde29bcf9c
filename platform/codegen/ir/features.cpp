#include "platform/codegen/ir/features.hpp"

#include <deque>

TsFeature* CG::defineFeature(char const* name, char const* description) {
  static auto* const features = new std::deque<TsFeature>;
  return &features->emplace_back(name, description, "codegen", "Code Generator", 0, 0, nullptr);
}

TsFeature* TSFEAT_CGIRPoolSanityChecks = CG::defineFeature("CGIRPoolSanityChecks", "Check the memory pools");
TsFeature* TSFEAT_CGIRPoolInternalLeakDetection =
    CG::defineFeature("CGIRPoolInternalLeakDetection", "Look for leaks inside the memory pools");
TsFeature* TSFEAT_CGIRCfgPoolInternalLeakDetection = CG::defineFeature(
    "CGIRCfgPoolInternalLeakDetection", "Look for leaks inside the control-flow graphs' pools");
TsFeature* TSFEAT_CGIRCompactionCheckInDataAgainstOutData = CG::defineFeature(
    "CGIRCompactionCheckInDataAgainstOutData", "Compare the data that enters and leaves a compaction");
