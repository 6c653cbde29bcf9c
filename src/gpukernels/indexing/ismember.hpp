// Whether each element of a query occurs in a set, and where. NaN never does, and the location of an element
// that is no member is 0.
//
// Thrust counts and sorts the set on the default stream, with which `stream` must synchronise; the search is
// then queued on `stream`, if the operation takes one. Thrust's exceptions reach the caller, and so does
// std::bad_alloc if there is no memory for a temporary or a count is too large for any memory.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

// For Real32AndLogicalTypes. The set is ascending, with its NaNs last, and must still be ascending once it
// has been converted to T. An integer type gets it truncated, and keeps the low bits of the saturated 32-bit
// value.
struct IsMember1Arg {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(T const* query, size_t numQueries, double const* sortedSet, size_t setSize,
                    bool* isMember) const;
  };
};

// Likewise. The location of a member is the entry of `setLocations` beside its first match.
struct IsMember2Arg {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T const* query, size_t numQueries, double const* sortedSet,
                    size_t setSize, double const* setLocations, bool* isMember, double* locations) const;
  };
};

// The set is in any order. A location is the one-based index of the first match, except that a match whose
// real part is -0 comes before one with +0. Without `wantLocations`, `locations` is not touched.
VX_EXPORT void doIsMember(cudaStream_t stream, double2 const* query, size_t numQueries, double2 const* set,
                          size_t setSize, bool* isMember, double* locations, bool wantLocations);

// doIsMember without locations. It exists for Complex32Types, but T selects nothing.
struct IsMember1ArgCmplx {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double2 const* query, size_t numQueries, double2 const* set,
                    size_t setSize, bool* isMember) const;
  };
};

// Likewise, with locations.
struct IsMember2ArgCmplx {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, double2 const* query, size_t numQueries, double2 const* set,
                    size_t setSize, bool* isMember, double* locations) const;
  };
};

}  // namespace gpuruntime
