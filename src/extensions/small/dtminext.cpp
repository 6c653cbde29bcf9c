// [earliest, positions] = dtminext(instants [, dimension])

#include "extensions/small/extremes.hpp"
#include "platform/runtime/xfn.hpp"

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  // Positions count from 1 along the dimension, and a run of nothing but NaN gives position 1.
  datetime::extremeAlongDimension<datetime::Minimum>(numOutputs, outputs, numInputs, inputs);
}
