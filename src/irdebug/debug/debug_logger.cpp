#include "irdebug/debug/debug_logger.hpp"

#include "irdebug/debug/classes.hpp"

namespace irdebug::debug {
namespace {

struct CosDebugLogger final : HandleClassInfo<DebugLogger, false> {
  CosDebugLogger() : HandleClassInfo("CGIR Debug Log controller.") {}

  void declare(Factory& members) const override {
    using Self = DebugLogger;
    members.Constructor();
    members.Property("LogDirectory", &Self::logDirectory, &Self::setLogDirectory);
    members.Property("Mode", &Self::mode);
    members.Property("UsePIDInName", &Self::usePIDInName, &Self::setUsePIDInName);
    members.Method("logFilePath", &Self::logFilePath);
    members.Method("resetCounter", &Self::resetCounter);
  }
};

}  // namespace

std::string DebugLogger::mode() const {
  switch (debugLogInstance().mode()) {
    case CG::DebugLog::Mode::kManual: return "MANUAL";
    case CG::DebugLog::Mode::kAuto: return "AUTO";
  }
  return "INVALID";
}

void initCosDebugLogger(vcos::COSPackage* package) { package->addClass(std::make_unique<CosDebugLogger>()); }

}  // namespace irdebug::debug
