// earlier = dtmin2ext(a, b)

#include "extensions/small/extremes.hpp"
#include "platform/runtime/xfn.hpp"

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  // With equal high parts the smaller low part decides: (5, 1) precedes (5, 2).
  datetime::extremeOfTwo<datetime::Minimum>(numOutputs, outputs, numInputs, inputs);
}
