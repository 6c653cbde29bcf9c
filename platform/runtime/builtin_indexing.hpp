// The built-in "subsref" and "subsasgn", which indexing.hpp describes. Only libxfn includes this.

#pragma once

#include "platform/arrays/array.hpp"

namespace runtime {

void builtinSubsref(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]);
void builtinSubsasgn(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]);

}  // namespace runtime
