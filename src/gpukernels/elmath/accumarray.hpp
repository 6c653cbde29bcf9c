// Accumulation of values by subscripts. The caller drives it:
//
//   1. Sub2IndCastInt turns the subscripts into linear indices; its getErrorFlag must then answer 1000.
//   2. AccumArrayVectorSortHelper sorts the indices with their values.
//   3. The caller fills the output, and allocates two working buffers.
//   4. AccumArray reduces each run of equal indices into its element of the output.
//
// Indices count from 1 and have 32 bits, so the output must have fewer than 2^31 elements.

#pragma once

#include "gpukernels/util/operation.hpp"
#include "gpukernels/util/type_lists.hpp"

#define VX_ACCUMULATION_TYPES VX_FLOAT_TYPES(bool)

namespace gpuruntime {

using AccumulationTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_ACCUMULATION_TYPES)>;

// Checks and converts n rows of subscripts of RealTypes, with one column for each dimension of the output.
//
// Two host arrays describe the at most 32 dimensions whose size is not 1: `nonUnityDims` has their numbers,
// counted from 0 and ascending, and `outputDims` their sizes. A row with a bad subscript is left unwritten.
// All calls on a device share those tables and the flag, so only one may be under way at a time.
struct Sub2IndCastInt {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, int* linearIndices, T const* subscripts, size_t const* outputDims,
                    size_t const* nonUnityDims, size_t n, size_t numColumns, size_t numNonUnity) const;
  };

  // Waits for the stream. 1001 if a subscript was no positive integer, 1002 if one exceeded its dimension,
  // and either if both happened; 1055 if the conversion could not be run, as with too many dimensions.
  VX_EXPORT int getErrorFlag(cudaStream_t stream) const;
};

// The sorts are stable and in place. They run on the default stream and have finished when they return. They
// allocate temporary memory, and pass on what Thrust throws.

// Sorts the indices and carries values of AccumulationTypes along. The stream is not used.
struct AccumArrayVectorSortHelper {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, int* subs, T* vals, size_t n) const;
  };
};

// Sorts the indices alone, for when all values are the same.
struct AccumArrayScalarSortHelper {
  struct VX_EXPORT Invoker {
    void operator()(int* subs, size_t n) const;
  };
};

// Min and Max ignore NaN. Or and And are for bool only.
enum class AccumArrayFunction : int { Sum, Prod, Min, Max, Or, And };

// The first pass leaves two pairs in the working buffers for each chunk of 8192: the index and the reduction
// of the chunk's first run, then those of its last; if they are one run, the second value is the identity.
// Any mode but AllPasses expects those pairs to be there already, and does nothing if there is only one
// chunk.
enum class AccumArrayMode : int { AllPasses, SkipFirstPass };

// Sets out[k - 1] to the reduction of the values whose index is k, for AccumulationTypes.
//
// Equal indices among the n pairs must be contiguous, and none is checked. Other elements of `out` stay as
// they are; `subs`, `vals` and the working buffers are overwritten. Values are combined in a fixed tree
// order, so results are repeatable. A function that T does not have does nothing. A failed launch ends the
// call, and leaves `out` incomplete.
struct AccumArray {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, int* subs, T* vals, int* workSubs, T* workVals,
                    size_t unused, size_t n, AccumArrayFunction function, AccumArrayMode mode) const;
  };
};

// The number of elements that each working buffer needs for n pairs. Raises UnknownCUDAError if the device
// cannot be queried.
VX_EXPORT size_t getNumElementsWorkingMemoryNeededForAccumarray(size_t n);

}  // namespace gpuruntime
