// What a reduction or an elementwise test makes of each element. Read logical elements with device::load.

#pragma once

#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/traits.hpp"

namespace gpuruntime::reductiontransforms {

template <class T>
struct NoOp {
  VX_HOST_DEVICE T operator()(T value) const { return value; }
};

// castNumeric does the work: 2.5 to int gives 3, 300 to unsigned char gives 255, and NaN to an
// integer gives 0.
template <class In, class Out>
struct Cast {
  VX_HOST_DEVICE Out operator()(In value) const { return gpucommon::castNumeric<Out>(value); }
};

// True for NaN.
template <class T>
struct IsNotZero {
  VX_HOST_DEVICE bool operator()(T value) const { return !gpucommon::CUDATraitsDetail::isZeroImpl(value); }
};

template <class T>
struct IsNanTransform {
  VX_HOST_DEVICE bool operator()(T value) const { return gpucommon::CUDATraitsDetail::isNaNImpl(value); }
};

template <class T>
struct IsInfTransform {
  VX_HOST_DEVICE bool operator()(T value) const { return gpucommon::CUDATraitsDetail::isInfImpl(value); }
};

template <class T>
struct IsNanOrInfTransform {
  VX_HOST_DEVICE bool operator()(T value) const {
    // Both operands are bool, so | gives the same answer as || but evaluates both tests, without a
    // short circuit.
    return IsNanTransform<T>()(value) | IsInfTransform<T>()(value);
  }
};

// IsNotZero alone accepts NaN, so the second test is what drops it: 3 gives true, while 0 and NaN
// give false.
template <class T>
struct IsNotZeroAndNotNaN {
  VX_HOST_DEVICE bool operator()(T value) const {
    return IsNotZero<T>()(value) & !IsNanTransform<T>()(value);
  }
};

}  // namespace gpuruntime::reductiontransforms
