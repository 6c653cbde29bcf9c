// Plans the passes of an accumulation. Each leaves two pairs for every chunk, until one chunk holds them all.

#include "gpukernels/elmath/accumarray.hpp"

#include <algorithm>
#include <utility>

#include "gpukernels/elmath/accumarray_kernel.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/reductions/operators.hpp"
#include "gpukernels/util/device_properties.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

constexpr size_t maxChunk = 8192;
constexpr size_t maxBlockSize = 256;
constexpr unsigned sharedNodes = 1024;

size_t numChunks(size_t count) { return count <= maxChunk ? 1 : (count - 1) / maxChunk + 1; }

size_t numPartialPairs(size_t count) { return 2 * numChunks(count); }

template <class T>
struct AccumArrayLauncherArgs {
  cudaStream_t stream;
  T* out;
  int* subs;
  T* vals;
  int* workSubs;
  T* workVals;
  size_t n;
};

template <class T>
Stored<T>* asStored(T* values) {
  return reinterpret_cast<Stored<T>*>(values);
}

template <class Op, class T>
void iAccumArrayLauncherHelper(AccumArrayLauncherArgs<T> const& args, AccumArrayMode mode) {
  util::getCurrentDeviceProperties();  // A missing device raises even if there is nothing to launch.

  struct Pairs {
    int* keys;
    Stored<T>* values;
  };
  Pairs from{args.subs, asStored(args.vals)}, to{args.workSubs, asStored(args.workVals)};
  auto const launchPass = [&](size_t count) {
    return fixed1dblockand1dgrid::launchWithDeviceFunctor<AccumArrayKernel<sharedNodes, T, Op>>(
        args.stream, std::min(count, maxBlockSize), numChunks(count), asStored(args.out), to.keys, to.values,
        from.keys, from.values, count, std::min(count, maxChunk));
  };

  // After a failed pass, the next would take whatever the buffers hold for indices.
  size_t count = args.n;
  if (mode == AccumArrayMode::AllPasses && launchPass(count) != cudaSuccess) return;
  while (numChunks(count) > 1) {
    count = numPartialPairs(count);
    std::swap(from, to);
    if (launchPass(count) != cudaSuccess) return;
  }
}

}  // namespace

template <class T>
void AccumArray::Invoker<T>::operator()(cudaStream_t stream, T* out, int* subs, T* vals, int* workSubs,
                                        T* workVals, size_t, size_t n, AccumArrayFunction function,
                                        AccumArrayMode mode) const {
  namespace ops = reductionoperators;
  AccumArrayLauncherArgs<T> const args{stream, out, subs, vals, workSubs, workVals, n};
  // NOLINTBEGIN(bugprone-branch-clone): the two logical cases are alike, and empty, for any type but bool
  switch (function) {
    case AccumArrayFunction::Sum: return iAccumArrayLauncherHelper<ops::Sum<T>>(args, mode);
    case AccumArrayFunction::Prod: return iAccumArrayLauncherHelper<ops::Prod<T>>(args, mode);
    case AccumArrayFunction::Min: return iAccumArrayLauncherHelper<ops::Min<T>>(args, mode);
    case AccumArrayFunction::Max: return iAccumArrayLauncherHelper<ops::Max<T>>(args, mode);
    case AccumArrayFunction::Or:
      if constexpr (std::is_same_v<T, bool>) iAccumArrayLauncherHelper<ops::Or>(args, mode);
      return;
    case AccumArrayFunction::And:
      if constexpr (std::is_same_v<T, bool>) iAccumArrayLauncherHelper<ops::And>(args, mode);
      return;
  }
  // NOLINTEND(bugprone-branch-clone)
}

size_t getNumElementsWorkingMemoryNeededForAccumarray(size_t n) {
  util::getCurrentDeviceProperties();  // A missing device raises before the caller allocates.
  return numPartialPairs(n);
}

VX_INSTANTIATE(AccumArray, VX_ACCUMULATION_TYPES)

}  // namespace gpuruntime
