// Indexed assignment, in place. subscript_kinds.hpp describes the kinds and the arguments.

#pragma once

#include "gpukernels/indexing/subscript_kinds.hpp"

namespace gpuruntime {

// out(subs1, subs2, subs3) = in, a dense array of count1 by count2 by count3. An element that is selected
// more than once gets any one of its values, whole.
template <class I, class J, class K>
struct Subsasgn3D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t numel, T* out, T const* in, size_t size1, size_t count1,
                    I subs1, size_t size2, size_t count2, J subs2, size_t size3, size_t count3,
                    K subs3) const;
  };
};

// out(subs1, subs2, subs3) = value.
template <class I, class J, class K>
struct SubsasgnScalar3D {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, size_t numel, T* out, T value, size_t size1, size_t count1, I subs1,
                    size_t size2, size_t count2, J subs2, size_t size3, size_t count3, K subs3) const;
  };
};

}  // namespace gpuruntime
