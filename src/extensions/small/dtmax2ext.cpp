// later = dtmax2ext(a, b)

#include "extensions/small/extremes.hpp"
#include "platform/runtime/xfn.hpp"

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  // Where just one of the two is NaN, the other is the result.
  datetime::extremeOfTwo<datetime::Maximum>(numOutputs, outputs, numInputs, inputs);
}
