// The entries of the four datetime bundles, each for `Minimum` and for `Maximum`. A result whose low parts
// are all zero is real.

#pragma once

#include "extensions/small/instant.hpp"
#include "platform/arrays/array.hpp"

namespace datetime {

// [extremes, positions] = f(a [, dimension]), where `a` is a full complex double array.
template <class Extreme>
void extremeAlongDimension(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]);

// extremes = f(a, b), element by element, where both are full double arrays and either may be a scalar.
template <class Extreme>
void extremeOfTwo(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]);

}  // namespace datetime
