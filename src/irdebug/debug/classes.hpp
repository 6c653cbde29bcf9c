// The registration of the classes of "internal.cgir", and what their descriptions share.

#pragma once

#include "irdebug/factory/factory.hpp"

namespace irdebug::debug {

using vcos::factory::HandleClassInfo;

inline constexpr char kHeterogeneous[] = "vexor.mixin.Heterogeneous";
inline constexpr auto kDependent = vcos::factory::PropertyAttributes::kDependent;

// Each adds one class to the package.
void initCosCollectStatistics(vcos::COSPackage* package);
void initCosDebug(vcos::COSPackage* package);
void initCosDebugLogger(vcos::COSPackage* package);
void initCosDebugService(vcos::COSPackage* package);
void initCosLlvmDebugger(vcos::COSPackage* package);
void initCosMemoryAnalyzer(vcos::COSPackage* package);
void initCosNamePrinter(vcos::COSPackage* package);
void initCosPoolHighWaterMark(vcos::COSPackage* package);
void initCosPrettyPrinter(vcos::COSPackage* package);
void initCosProfiler(vcos::COSPackage* package);
void initCosProfilingInstrumentation(vcos::COSPackage* package);
void initCosSanityChecker(vcos::COSPackage* package);
void initCosSanityViolation(vcos::COSPackage* package);
void initCosScrambler(vcos::COSPackage* package);
void initCosStackTraces(vcos::COSPackage* package);
void initCosTimer(vcos::COSPackage* package);
void initCosTimerProbe(vcos::COSPackage* package);
void initCosTransActMon(vcos::COSPackage* package);

}  // namespace irdebug::debug
