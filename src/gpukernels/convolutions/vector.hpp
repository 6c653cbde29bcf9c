// Convolution of a vector with a run of consecutive taps of a filter, for FloatTypes and the tap counts of
// tap_counts.hpp.
//
//   out[o] = sum over j < N + extraTaps of
//            filterData[filterOffset + j] * in[o + outputOrigin - filterOffset - j]
//
// The input is extended by zeros, which are multiplied like any value. Nothing is conjugated. A long filter
// takes several calls, of which the first overwrites and the others add.
//
// The taps go through constant memory, so calls on different streams must not overlap. If they cannot be
// copied there, nothing is launched.

#pragma once

#include "gpukernels/convolutions/tap_counts.hpp"
#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

namespace conv {

struct OffsetsAndSzs {
  size_t filterOffset;  // of this call's first tap
  size_t outputSz;
  size_t inputSz;
  size_t extraTaps;     // beyond N; the total is at most convolutioncommon::maxTaps<T, N>
  size_t regionStart;   // the first input position to compute: max(0, outputOrigin - filterOffset) for all
  size_t outputOrigin;  // the element of the full convolution that out[0] holds
  bool overwrite;       // or else add; elements before the region are left alone either way
};

}  // namespace conv

struct ConvolutionVector {
  template <class T, class N>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, T const* filterData,
                    conv::OffsetsAndSzs const& offsetsAndSzs) const;
  };
};

}  // namespace gpuruntime
