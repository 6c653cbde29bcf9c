// Builds complex arrays from real ones, and takes them apart. Values move bit for bit.

#pragma once

#include "gpukernels/util/operation.hpp"
#include "gpukernels/util/traits.hpp"

namespace gpuruntime {

// Copies a matrix of FloatTypes into the top left corner of a complex one, and fills the rest with zeros.
// What does not fit is left out.
struct ComplexCopyPad {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComplexOf<gpucommon::ComponentOf<T>>* out, size_t outRows,
                    size_t outCols, T const* in, size_t inRows, size_t inCols) const;
  };
};

// Joins real and imaginary parts, for RealTypes.
struct ComplexifyPtrPtr {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComplexOf<T>* out, T const* re, T const* im,
                    size_t n) const;
  };
};

// Likewise, with one imaginary part for all.
struct ComplexifyPtrScalar {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComplexOf<T>* out, T const* re, T im, size_t n) const;
  };
};

// Likewise, with one real part for all.
struct ComplexifyScalarPtr {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComplexOf<T>* out, T re, T const* im, size_t n) const;
  };
};

// Flips the sign bit of the imaginary parts, for double2 and float2. `out` may be `in`.
struct Conj {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, T const* in, size_t n) const;
  };
};

// Both parts, for ComplexTypes.
struct Decomplexify {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComponentOf<T>* re, gpucommon::ComponentOf<T>* im,
                    T const* in, size_t n) const;
  };
};

// The real parts, for ComplexTypes.
struct Real {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComponentOf<T>* out, T const* in, size_t n) const;
  };
};

// The imaginary parts, for ComplexTypes.
struct Imag {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, gpucommon::ComponentOf<T>* out, T const* in, size_t n) const;
  };
};

}  // namespace gpuruntime
