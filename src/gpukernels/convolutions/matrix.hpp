// One pass of a separable convolution: every row, or every column, of a page with one filter. It exists for
// FloatTypes and the tap counts of tap_counts.hpp.
//
// The page is extended by zeros, which are multiplied like any value. Nothing is conjugated. The pass
// computes whole tiles from the region's first row and column on, and writes every result that lands in the
// output page, also beyond the region's end.
//
// The taps go through constant memory and are copied there on the default stream, so `stream` must be a
// blocking one. If they cannot be copied, nothing is launched.

#pragma once

#include <vector>

#include "gpukernels/convolutions/tap_counts.hpp"
#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

namespace convolutioncommon {

// Any value but Column selects the row pass.
enum class KernelType : int { Column = 0, Row = 1 };

}  // namespace convolutioncommon

namespace convn {

// The result for an input position has the output coordinate position + offset - origin in each dimension.
// The region must not begin before the origin: a thread whose first output does writes none.
struct OffsetsAndSzs {
  size_t convDimOffset;
  size_t otherDimOffset;
  size_t extraTaps;                  // beyond N; the total is at most convolutioncommon::maxTaps<T, N>
  std::vector<size_t> regionBounds;  // first row, first column, end row, end column, as input positions
  std::vector<size_t> outputOrigin;  // row, column
  size_t inputPageOffset;            // the page offsets count only for three or more dimensions
  size_t filterOffsetA;              // the first tap is at the sum of the two filter offsets
  size_t outputPageOffset;
  size_t filterOffsetB;
  size_t regionRows;
  size_t regionColumns;
  bool overwrite;  // or else add
};

}  // namespace convn

// inSize and outSize are host arrays: the rows and columns of the two pages, which must not overlap.
struct ConvolutionMatrix {
  template <class T, class N>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, T const* filterData, size_t const* inSize,
                    size_t const* outSize, convn::OffsetsAndSzs const& offsetsAndSzs, size_t const& nDims,
                    convolutioncommon::KernelType const& kernelType) const;
  };
};

}  // namespace gpuruntime
