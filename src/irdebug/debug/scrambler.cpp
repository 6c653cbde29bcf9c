#include "irdebug/debug/scrambler.hpp"

#include "irdebug/debug/classes.hpp"
#include "platform/runtime/xfn.hpp"

namespace irdebug::debug {
namespace {

// Prints a line for a value that it refuses.
bool acceptPercentage(std::int32_t value, char const* setter) {
  if (value >= 0 && value <= 100) return true;
  xfnPrintf("Illegal value %d provided to ScramblerMI::%s (ignored)\n", value, setter);
  return false;
}

struct CosScrambler final : HandleClassInfo<ScramblerMI, false> {
  CosScrambler() : HandleClassInfo("CGIR NodeScrambler controller.") {}

  void declare(Factory& members) const override {
    using Self = ScramblerMI;
    members.Superclass(DebugServiceMI::kClassName);
    members.Constructor();
    members.Method("hello", &Self::hello);
    members.Property("ScrambleLimit", &Self::limit, &Self::setLimit);
    members.Property("ScrambleCount", &Self::count);
    members.Property("ScrambleNodeList", &Self::scrambleNodeList, &Self::setScrambleNodeList);
    members.Property("ScrambleLocalVars", &Self::scrambleLocalVars, &Self::setScrambleLocalVars);
    members.Property("IntroducePointers", &Self::introducePointers, &Self::setIntroducePointers);
    members.Property("ScalarVarPointerizationThreshold", &Self::scalarVarPointerizationThresh,
                     &Self::setScalarVarPointerizationThresh);
    members.Property("AggregateVarPointerizationThresh", &Self::aggregateVarPointerizationThresh,
                     &Self::setAggregateVarPointerizationThresh);
    members.Property("Verbose", &Self::verbose, &Self::setVerbose);
    members.Method("ResetScrambleCount", &Self::resetCount);
    members.Method("RandomSeed", &Self::setSeed);
  }
};

}  // namespace

CG::ScrambleService& ScramblerMI::serviceSingleton() {
  static auto* const service = new CG::ScrambleService(false, false);
  return *service;
}

void ScramblerMI::setScalarVarPointerizationThresh(std::int32_t percent) {
  if (acceptPercentage(percent, __func__)) serviceSingleton().setScalarVarPointerizationThresh(percent);
}

void ScramblerMI::setAggregateVarPointerizationThresh(std::int32_t percent) {
  if (acceptPercentage(percent, __func__)) serviceSingleton().setAggregateVarPointerizationThresh(percent);
}

void initCosScrambler(vcos::COSPackage* package) { package->addClass(std::make_unique<CosScrambler>()); }

}  // namespace irdebug::debug
