// A module that prints which of its entries run.

#include <utility>

#include "platform/runtime/xfn.hpp"

namespace {

bool failsToTerminate = false;

}  // namespace

extern "C" {

VX_EXPORT void probeFailOnce() { failsToTerminate = true; }

void probeFunction() { xfnPrintf("function "); }

VX_EXPORT bool VXInitialize_probe() {
  xfnPrintf("initialize ");
  return false;
}

VX_EXPORT void VXTerminate_probe() {
  if (std::exchange(failsToTerminate, false)) xfnErrMsgIdAndTxt("probe:busy", "Still busy.");
  xfnPrintf("terminate");
}
}
