// Histogram counts along a dimension, for FloatRealTypes.
//
// The data is stride by length by pages, and `counts` is stride by numBins by pages. There are as many
// ascending edges as bins: bin k holds the values from edge k up to, but without, edge k + 1, and the last
// bin those on the last edge. The counts are added to what `counts` holds, and wrap. `binNumbers`, unless
// null, gets each element's one-based bin, or 0 if it has none.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// The edges are in device memory.
struct HistCGeneralForm {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, unsigned* counts, double* binNumbers, T const* data, T const* edges,
                    size_t numBins, size_t stride, size_t length, size_t pages) const;
  };
};

// Evenly spaced edges. `ends` is in host memory, and holds the first and the last. A value's distance from
// the first is scaled in T, so one within rounding of an inner edge may fall on either side of it.
struct HistCColonForm {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, unsigned* counts, double* binNumbers, T const* data, T const* ends,
                    size_t numBins, size_t stride, size_t length, size_t pages) const;
  };
};

}  // namespace gpuruntime
