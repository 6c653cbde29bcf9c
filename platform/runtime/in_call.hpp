#pragma once

#include "platform/runtime/xfn.hpp"

// The interpreter's own name for calling one of its functions.
inline int inCallFcn(int outputCount, qxArray* outputs[], int inputCount, qxArray const* const inputs[],
                     char const* name) {
  return xfnCallVexor(outputCount, outputs, inputCount, inputs, name);
}
