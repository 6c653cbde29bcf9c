#include "platform/codegen/xform/listeners.hpp"

#include <ostream>

namespace CG {

void CollectStatisticsService::onTransform(std::string const& name) { ++runCounts_[name]; }

// Flushed, so that the last line names the transform that crashed.
void NamePrintingService::onTransform(std::string const& name) { output_ << name << std::endl; }

}  // namespace CG
