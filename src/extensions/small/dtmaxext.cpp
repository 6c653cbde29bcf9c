// [latest, positions] = dtmaxext(instants [, dimension])

#include "extensions/small/extremes.hpp"
#include "platform/runtime/xfn.hpp"

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  // A real array is an error here, whereas dtmax2ext takes one. Of equal instants, the first gives
  // the position.
  datetime::extremeAlongDimension<datetime::Maximum>(numOutputs, outputs, numInputs, inputs);
}
