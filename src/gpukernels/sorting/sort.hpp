// Stable sorts in place. They work on the default stream, have finished when they return, and let Thrust's
// exceptions through, after which the arrays may be partly rearranged.
//
// SortVector and SortMatrix exist for double2, double and the 64-bit integers. NaNs keep their order, and
// come last when ascending and first when descending. `indices`, unless null, are the caller's and move with
// the values. With them the two zeros are equal; without them -0 is less than +0. Complex values have the
// order of util/complex_order.hpp.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

struct SortVector {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(T* values, double* indices, size_t n, bool ascending) const;
  };
};

// Sorts each column. `columns` holds the column number of each value; on return these are ascending.
struct SortMatrix {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(T* values, double* indices, int* columns, size_t n, bool ascending) const;
  };
};

// Ascending, for double. -0 comes before +0, and a NaN first if its sign bit is set and otherwise last.
struct SimpleSort {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(T* values, size_t n) const;
  };
};

}  // namespace gpuruntime
