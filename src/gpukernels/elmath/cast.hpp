// Converts arrays between element types, by the rules of util/cast_numeric.hpp. `out` must not overlap `in`.
//
// An Invoker names the target type first. There is no conversion from complex to real.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// To RealTypes from RealAndLogicalTypes.
struct CastToReal {
  template <class Out, class In>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, Out* out, In const* in) const;
  };
};

// To ComplexTypes from AllTypes.
struct CastToComplex {
  template <class Out, class In>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, Out* out, In const* in) const;
  };
};

// As CastToReal, into a window of a larger matrix. The n elements are cut into columns of `blockRows`, the
// last of which may be short. These land `outLeadingDim` apart, from out[outOffset] on.
struct CastBlockToReal {
  template <class Out, class In>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, Out* out, In const* in, size_t outOffset,
                    size_t outLeadingDim, size_t blockRows) const;
  };
};

// As CastToComplex, into such a window.
struct CastBlockToComplex {
  template <class Out, class In>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, Out* out, In const* in, size_t outOffset,
                    size_t outLeadingDim, size_t blockRows) const;
  };
};

// To logical from RealTypes: true unless zero. NaN gives true, and is reported as NaNToLogical.
struct CastToBool {
  template <class In>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, bool* out, In const* in) const;
  };

  // Waits for the stream, and gives the code of the last call on this device: see util/error_codes.hpp.
  VX_EXPORT int getErrorFlag(cudaStream_t stream) const;
};

// To logical from NumericTypes. An element with a NaN part gives `nanValue`, and nothing is reported.
struct CastToBoolAllowNaN {
  template <class In>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t n, bool* out, In const* in, bool nanValue) const;
  };
};

}  // namespace gpuruntime
