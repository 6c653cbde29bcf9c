#include "irdebug/debug/memory_analyzer.hpp"

#include "irdebug/debug/classes.hpp"
#include "platform/runtime/xfn.hpp"

namespace irdebug::debug {
namespace {

struct CosMemoryAnalyzer final : HandleClassInfo<MemoryAnalyzerMI, false> {
  CosMemoryAnalyzer() : HandleClassInfo("CGIR Pool Memory Tracking controller.") {}

  void declare(Factory& members) const override {
    using Self = MemoryAnalyzerMI;
    members.Superclass(DebugServiceMI::kClassName);
    members.Constructor();
    members.Method("hello", &Self::hello);
    members.Method("ResetHighWaterMark", &Self::resetHighWaterMark);
    members.Property("TraceLevel", &Self::traceLevel, &Self::setTraceLevel);
    members.Property("PoolHighWaterMark", &Self::poolHighWaterMark, kDependent);
    members.Property("PoolMemStats", &Self::poolMemStats, &Self::setPoolMemStats);
    members.Property("PoolInternalLeakDetect", &Self::poolInternalLeakDetect,
                     &Self::setPoolInternalLeakDetect);
    members.Property("CfgPoolInternalLeakDetect", &Self::cfgPoolInternalLeakDetect,
                     &Self::setCfgPoolInternalLeakDetect);
    members.Property("PoolSanityChecks", &Self::poolSanityChecks, &Self::setPoolSanityChecks);
  }
};

struct CosPoolHighWaterMark final : HandleClassInfo<PoolHighWaterMarkMI, false> {
  CosPoolHighWaterMark() : HandleClassInfo("CGIR Pool Memory High Water Mark") {}

  void declare(Factory& members) const override {
    using Self = PoolHighWaterMarkMI;
    members.Constructor();
    members.Property("When", &Self::when);
    members.Property("ScopeFlavor", &Self::scopeFlavor);
    members.Property("TransformName", &Self::transformName);
    members.Property("FunctionName", &Self::functionName);
    members.Property("PoolMaxAllocated", &Self::poolMaxAllocated);
  }
};

}  // namespace

CG::PoolMemoryTrackingService& MemoryAnalyzerMI::serviceSingleton() {
  static auto* const service = new CG::PoolMemoryTrackingService(false, false);
  return *service;
}

PoolHighWaterMarkMI* MemoryAnalyzerMI::poolHighWaterMark() {
  snapshot_ = std::make_unique<PoolHighWaterMarkMI>(serviceSingleton().poolHighWaterMark());
  return snapshot_.get();
}

void MemoryAnalyzerMI::resetHighWaterMark() {
  serviceSingleton().resetPoolHighWaterMark();
  snapshot_.reset();
}

void MemoryAnalyzerMI::setTraceLevel(std::int32_t level) {
  if (level == 1 || level == 2) {
    serviceSingleton().setPoolStatsLevel(level);
  } else {
    xfnPrintf("illegal setting for trace level (must be [1 - 2])\n");
  }
}

void MemoryAnalyzerMI::setPoolInternalLeakDetect(bool on) {
  serviceSingleton().setPoolInternalLeakDetection(on);
  TSFEAT_CGIRPoolInternalLeakDetection->setValue(on);
}

void initCosMemoryAnalyzer(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosMemoryAnalyzer>());
}

void initCosPoolHighWaterMark(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosPoolHighWaterMark>());
}

}  // namespace irdebug::debug
