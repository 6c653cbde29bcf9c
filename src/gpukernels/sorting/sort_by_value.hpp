// Sorting values with a payload, in either direction and with the NaNs apart: all of SortVector, and the
// first step of SortMatrix.

#pragma once

#include "gpukernels/sorting/algorithms.hpp"

#include <thrust/iterator/zip_iterator.h>
#include <thrust/partition.h>
#include <thrust/reverse.h>

#include "gpukernels/util/complex_order.hpp"

#define VX_SORT_TYPES (double2)(double)(unsigned long long)(long long)

namespace gpuruntime::sorting {

struct Less {
  VX_HOST_DEVICE bool operator()(double a, double b) const { return a < b; }
  VX_HOST_DEVICE bool operator()(double2 a, double2 b) const {
    return gpucommon::scalarmath::cmincompare(a, b);
  }
};

// Of a value with its payload.
template <class T>
struct IsNumber {
  template <class Tuple>
  VX_HOST_DEVICE bool operator()(Tuple const& element) const {
    return !isNanVal<T>()(thrust::get<0>(element));
  }
};

template <class... Iterators>
auto zip(Iterators... iterators) {
  return thrust::make_zip_iterator(thrust::make_tuple(iterators...));
}

inline NoPayload asPayload() { return {}; }

template <class T>
T* asPayload(T* array) {
  return array;
}

template <class T, class U>
auto asPayload(T* first, U* second) {
  return zip(first, second);
}

template <class... T>
void reverseEach(size_t n, T*... arrays) {
  (thrust::reverse(device::thrustPolicy(), device::asWords(arrays), device::asWords(arrays) + n), ...);
}

// Keeps the order of both parts, and returns the number of values that are not NaN.
template <class T, class... Carried>
size_t moveNaNsToEnd(size_t n, [[maybe_unused]] T* values, [[maybe_unused]] Carried*... carried) {
  if constexpr (std::is_integral_v<T>) {
    return n;
  } else {
    size_t const nans = countNaNs(values, n);
    auto const elements = zip(values, carried...);
    if (nans > 0) thrust::stable_partition(device::thrustPolicy(), elements, elements + n, IsNumber<T>());
    return n - nans;
  }
}

enum class Zeros { Equal, NegativeFirst };

// A stable sort; the `carried` arrays move with the values.
template <Zeros zeros, class T, class... Carried>
void sortByValue(size_t n, bool ascending, T* values, Carried*... carried) {
  // Reversing twice keeps ties in their order, and needs no second instance of each sort.
  if (!ascending) reverseEach(n, values, carried...);
  size_t const numbers = moveNaNsToEnd(n, values, carried...);
  if constexpr (gpucommon::isComplex<T> || (std::is_floating_point_v<T> && zeros == Zeros::Equal)) {
    stableSort(values, asPayload(carried...), numbers, Less());
  } else {
    radixSort(values, asPayload(carried...), numbers);
  }
  if (!ascending) reverseEach(n, values, carried...);
}

}  // namespace gpuruntime::sorting
