// A bundle that does to the host whatever its first input names.

#include <string>

#include "catalogs/parallelmsgs/array.hpp"
#include "catalogs/parallelmsgs/device.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/runtime/xfn.hpp"

namespace {

// A static of a template is what would keep a carelessly built bundle mapped.
template <class T>
T& counter() {
  static T count = 0;
  return count;
}

void warnAndFail() {
  qxWarningMsgId(parallel::gpu::array::InvalidValue());
  qxErrMsgId(parallel::gpu::device::UnknownCUDAError("at exit"));
}

}  // namespace

void xfnFunction(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  std::string const action = qxArrayToString(inputs[0]);  // left for the host to free
  if (action == "count") {
    outputs[0] = qxCreateDoubleScalar(++counter<int>());
  } else if (action == "fail") {
    qxDuplicateArray(inputs[1]);
    outputs[0] = qxDuplicateArray(inputs[1]);
    qxErrMsgId(parallel::gpu::device::UnknownCUDAError("in the bundle"));
  } else if (action == "echo") {
    for (int i = 0; i < outputCount; ++i) outputs[i] = const_cast<qxArray*>(inputs[1]);
  } else if (action == "forward") {
    xfnCallVexor(outputCount, outputs, inputCount - 2, inputs + 2, qxArrayToString(inputs[1]));
  } else if (action == "lock") {
    xfnLock();
  } else if (action == "unlock") {
    xfnUnlock();
  } else if (action == "printAtExit") {
    xfnAtExit([] { xfnPrintf("%zu calls\n", static_cast<std::size_t>(counter<int>())); });
  } else if (action == "failAtExit") {
    xfnAtExit(warnAndFail);
  } else {
    xfnErrMsgIdAndTxt("probe:unknown", "No action %s.", action.c_str());
  }
}
