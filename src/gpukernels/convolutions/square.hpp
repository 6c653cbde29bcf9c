// Convolution of a page with a small square filter. Invoker<T, mpl_::size_t<K>> exists for FloatTypes and
// K = 3, 5, 7 and 9, except for double2 with 9.
//
//   out(i, j) = sum over a, b < K of
//               filterData[a + K * b] * in(i + outputOrigin[0] - a, j + outputOrigin[1] - b)
//
// The page is extended by zeros, which are multiplied like any value. Nothing is conjugated.
//
// The taps go through constant memory and are copied there on the default stream, so `stream` must be a
// blocking one. If they cannot be copied, nothing is launched.

#pragma once

#include <boost/mpl/size_t.hpp>

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

namespace convolutioncommon {

// Where the pages start in their arrays, in elements.
struct PageOffsetInfo {
  size_t inputPageOffset;
  size_t unused;
  size_t outputPageOffset;
};

}  // namespace convolutioncommon

// outSize, inSize and outputOrigin are host arrays of a row and a column value. The pages must not overlap.
struct ConvolutionSquare {
  template <class T, class K>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, T const* filterData, size_t const* outSize,
                    size_t const* inSize, size_t unused, size_t const* outputOrigin,
                    convolutioncommon::PageOffsetInfo pages) const;
  };
};

}  // namespace gpuruntime
