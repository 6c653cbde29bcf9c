// Each query element is looked up with the steps of Thrust's sequential binary search, a group of them to a
// thread.

#include "gpukernels/indexing/ismember.hpp"

#include "gpukernels/sorting/algorithms.hpp"

#include <thrust/binary_search.h>
#include <thrust/for_each.h>
#include <thrust/iterator/counting_iterator.h>

#include <limits>

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {
namespace {

template <class T>
struct ConvertedLess {
  VX_HOST_DEVICE bool operator()(double entry, T value) const { return device::narrowTo<T>(entry) < value; }
};

// The entries of an ascending set that are not NaN.
struct SortedSet {
  SortedSet(double const* values, size_t count)
      : entries(values), size(count - sorting::countNaNs(values, count)) {}

  // The position of the first entry that equals `value` once it is converted to T, or `size`.
  template <class T>
  VX_HOST_DEVICE size_t find(T value) const {
    double const* const end = entries + size;
    double const* const first = thrust::lower_bound(thrust::seq, entries, end, value, ConvertedLess<T>());
    return first != end && device::narrowTo<T>(*first) == value ? static_cast<size_t>(first - entries) : size;
  }

  double const* entries;
  size_t size;
};

constexpr size_t groupSize = 16;

// A thread looks up a group of queries in step, so that their reads of the set overlap: one search alone is a
// chain of reads that each wait for the last. Each query takes the very steps of Thrust's sequential
// lower_bound, so that every answer is the one that a search of its own gives, whatever the set holds.
template <class T>
struct ContainsGroup {
  SortedSet set;
  T const* query;
  bool* isMember;
  size_t numQueries;

  VX_HOST_DEVICE void operator()(size_t group) const {
    size_t const first = group * groupSize;
    size_t const count = numQueries - first < groupSize ? numQueries - first : groupSize;
    T value[groupSize];
    size_t lower[groupSize], length[groupSize];
    for (size_t k = 0; k < groupSize; ++k) {
      value[k] = device::load(query + first + (k < count ? k : count - 1));
      lower[k] = 0;
      length[k] = set.size;
    }
    // Each step halves every length that is left, so as many steps as the size has bits finish them all.
    for (size_t left = set.size; left > 0; left >>= 1) {
      for (size_t k = 0; k < groupSize; ++k) {
        // Thrust's step in arithmetic, which has no branch to mispredict: the length left is the lower half,
        // or above the middle, which is one shorter where the length is even.
        size_t const half = length[k] >> 1;
        size_t const middle = lower[k] + half < set.size ? lower[k] + half : set.size - 1;
        bool const above = (length[k] != 0) & ConvertedLess<T>()(set.entries[middle], value[k]);
        lower[k] += above * (half + 1);
        length[k] = half - (above & ((length[k] & 1) == 0));
      }
    }
    for (size_t k = 0; k < count; ++k) {
      isMember[first + k] = lower[k] != set.size && device::narrowTo<T>(set.entries[lower[k]]) == value[k];
    }
  }
};

// A NaN in the query needs no path of its own, since a match is confirmed by equality.
template <class T>
void doBinarySearch(T const* query, size_t numQueries, SortedSet set, bool* isMember) {
  thrust::counting_iterator<size_t> const first(0);
  size_t const groups = (numQueries + groupSize - 1) / groupSize;
  thrust::for_each(device::thrustPolicy(), first, first + groups,
                   ContainsGroup<T>{set, query, isMember, numQueries});
}

template <class T>
struct FindLocBKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T const* query, SortedSet set,
                              double const* setLocations, bool* isMember, double* locations) {
    if (!it.isInside()) return;
    size_t const position = set.find(device::load(query + it.index));
    isMember[it.index] = position != set.size;
    locations[it.index] = position != set.size ? setLocations[position] : 0;
  }
};

// Every NaN loses its sign, so that all of them sort last. That is done on its bits, since a GPU does not
// define the sign of a NaN that it computes.
struct StripOutRealKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double* reals, size_t* permutation,
                              double2 const* set) {
    if (!it.isInside()) return;
    double const real = set[it.index].x;
    sorting::RadixKey const dropped = std::isnan(real) ? sorting::signBit : 0;
    reals[it.index] = device::bitCast<double>(device::bitCast<sorting::RadixKey>(real) & ~dropped);
    permutation[it.index] = it.index;
  }
};

// `locations` may be null.
struct SearchKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double2 const* query, double2 const* set,
                              SortedSet reals, size_t const* permutation, bool* isMember, double* locations) {
    if (!it.isInside()) return;
    double2 const z = query[it.index];
    size_t location = 0;
    for (size_t q = reals.find(z.x); location == 0 && q < reals.size && reals.entries[q] == z.x; ++q) {
      if (set[permutation[q]].y == z.y) location = permutation[q] + 1;
    }
    isMember[it.index] = location != 0;
    if (locations) locations[it.index] = static_cast<double>(location);
  }
};

// Refuses a count of positions whose bytes could not be counted.
void checkCount(size_t count) {
  if (count > std::numeric_limits<size_t>::max() / sizeof(size_t)) throw std::bad_alloc();
}

}  // namespace

template <class T>
void IsMember1Arg::Invoker<T>::operator()(T const* query, size_t numQueries, double const* sortedSet,
                                          size_t setSize, bool* isMember) const {
  doBinarySearch(query, numQueries, SortedSet(sortedSet, setSize), isMember);
}

template <class T>
void IsMember2Arg::Invoker<T>::operator()(cudaStream_t stream, T const* query, size_t numQueries,
                                          double const* sortedSet, size_t setSize, double const* setLocations,
                                          bool* isMember, double* locations) const {
  checkCount(numQueries);
  elementwise::launchWithDeviceFunctor<FindLocBKernel<T>>(
      stream, numQueries, query, SortedSet(sortedSet, setSize), setLocations, isMember, locations);
}

// Sorts the set's real parts, and compares imaginary parts among those that match.
void doIsMember(cudaStream_t stream, double2 const* query, size_t numQueries, double2 const* set,
                size_t setSize, bool* isMember, double* locations, bool wantLocations) {
  checkCount(numQueries);
  checkCount(setSize);
  auto const reals = sorting::temporary<double>(setSize, stream);
  auto const permutation = sorting::temporary<size_t>(setSize, stream);
  cudaError_t const status = elementwise::launchWithDeviceFunctor<StripOutRealKernel>(
      stream, setSize, reals.get(), permutation.get(), set);
  if (status != cudaSuccess) return;
  sorting::radixSort(reals.get(), permutation.get(), setSize);
  elementwise::launchWithDeviceFunctor<SearchKernel>(stream, numQueries, query, set,
                                                     SortedSet(reals.get(), setSize), permutation.get(),
                                                     isMember, wantLocations ? locations : nullptr);
}

template <class T>
void IsMember1ArgCmplx::Invoker<T>::operator()(cudaStream_t stream, double2 const* query, size_t numQueries,
                                               double2 const* set, size_t setSize, bool* isMember) const {
  doIsMember(stream, query, numQueries, set, setSize, isMember, nullptr, false);
}

template <class T>
void IsMember2ArgCmplx::Invoker<T>::operator()(cudaStream_t stream, double2 const* query, size_t numQueries,
                                               double2 const* set, size_t setSize, bool* isMember,
                                               double* locations) const {
  doIsMember(stream, query, numQueries, set, setSize, isMember, locations, true);
}

VX_INSTANTIATE(IsMember1Arg, VX_REAL32_AND_LOGICAL_TYPES)
VX_INSTANTIATE(IsMember2Arg, VX_REAL32_AND_LOGICAL_TYPES)
VX_INSTANTIATE(IsMember1ArgCmplx, VX_COMPLEX32_TYPES)
VX_INSTANTIATE(IsMember2ArgCmplx, VX_COMPLEX32_TYPES)

}  // namespace gpuruntime
