// Arithmetic on periods, which are doubles that stand for fractions. Nothing here has state.

#pragma once

#include "platform/foundation/export.hpp"

namespace tsexec::execspec::sampletime::legacy {

// The fraction nearest to a positive x that continued fractions reach in 32 bits; 0/1 if x is not finite.
VX_EXPORT void GetRAT(double x, unsigned* numerator, unsigned* denominator);

// Whether GetRAT takes a/b for 1, which it does within about 2^-32. A NaN equals nothing.
VX_EXPORT bool AlmostEqual(double a, double b);

// The greatest value of which both are whole multiples.
double commonDivisor(double a, double b);

// The greatest common divisor of the values, which it sorts. It is 0, and nothing is sorted, if there are no
// values or one of them is 0.
VX_EXPORT double ComputeBaseRate(int count, double* values);

}  // namespace tsexec::execspec::sampletime::legacy
