// A module that prints which of its entries run.

#include "platform/runtime/xfn.hpp"

extern "C" {

void probeFunction() { xfnPrintf("function "); }

VX_EXPORT bool VXInitialize_probe() {
  xfnPrintf("initialize ");
  return false;
}

VX_EXPORT void VXTerminate_probe() { xfnPrintf("terminate"); }
}
