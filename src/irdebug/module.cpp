// The module's entries, and the package "internal.cgir".

#include <utility>

#include "irdebug/debug/classes.hpp"
#include "platform/objects/package.hpp"

namespace irdebug::debug {
namespace {

class CGIRPackage final : public vcos::COSPackageInfo {
 public:
  char const* getName() const override { return "cgir"; }
  void initializePackage(vcos::COSPackage* package) override { initializePackagePriv(package); }

  static void initializePackagePriv(vcos::COSPackage* package) {
    for (auto const registerClass :
         {initCosDebug, initCosDebugService, initCosPrettyPrinter, initCosTransActMon, initCosScrambler,
          initCosStackTraces, initCosProfiler, initCosTimer, initCosTimerProbe, initCosDebugLogger,
          initCosProfilingInstrumentation, initCosNamePrinter, initCosSanityChecker, initCosSanityViolation,
          initCosMemoryAnalyzer, initCosPoolHighWaterMark, initCosCollectStatistics, initCosLlvmDebugger}) {
      registerClass(package);
    }
  }
};

bool initialized = false;
bool terminated = false;

}  // namespace

// Only the first call does anything, even if it fails.
extern "C" VX_EXPORT void VXInitialize_irdebug() {
  if (std::exchange(initialized, true)) return;
  if (vcos::COSPackage* const existing = vcos::COSPackage::getPackage("internal.cgir")) {
    CGIRPackage::initializePackagePriv(existing);
  } else {
    vcos::omGetGlobalPackage("internal")->addPackage(std::make_unique<CGIRPackage>());
  }
}

// Answers whether it has been called before. The classes stay registered.
extern "C" VX_EXPORT bool VXTerminate_irdebug() { return std::exchange(terminated, true); }

}  // namespace irdebug::debug
