// Sorting values with a payload, in either direction and with the NaNs apart: all of SortVector, and the
// first step of SortMatrix.

#pragma once

#include "gpukernels/sorting/algorithms.hpp"

#include <thrust/copy.h>
#include <thrust/for_each.h>
#include <thrust/gather.h>
#include <thrust/iterator/counting_iterator.h>
#include <thrust/iterator/zip_iterator.h>
#include <thrust/partition.h>
#include <thrust/reverse.h>
#include <thrust/transform_scan.h>

#include <algorithm>

#include "gpukernels/util/complex_order.hpp"

#define VX_SORT_TYPES (double2)(double)(unsigned long long)(long long)

namespace gpuruntime::sorting {

struct Less {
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

struct IsZero {
  VX_HOST_DEVICE bool operator()(RadixKey bits) const { return (bits & ~signBit) == 0; }
};

struct IsNegativeZero {
  VX_HOST_DEVICE size_t operator()(RadixKey bits) const { return bits == signBit; }
};

struct IsNegative {
  VX_HOST_DEVICE bool operator()(double value) const { return value < 0; }
};

// Turns the number of -0s before each zero into the place where the radix sort has put that zero.
struct PlaceOfZero {
  RadixKey const* zeros;
  size_t* places;
  size_t negativeZeros;

  VX_HOST_DEVICE void operator()(size_t k) const {
    if (zeros[k] != signBit) places[k] = negativeZeros + k - places[k];
  }
};

// A stable sort in which the two zeros are equal leaves the zeros in their order, whatever their signs; the
// radix sort puts every -0 before every +0. This keeps the zeros of doubles in their order, while it matters,
// and puts them back in it after the radix sort, with what moved with them.
class ZeroOrder {
 public:
  ZeroOrder(double const* values, size_t n) {
    RadixKey const* const bits = device::asWords(values);
    size_t const negative = thrust::count(device::thrustPolicy(), bits, bits + n, signBit);
    if (negative == 0) return;
    size_t const zeros = thrust::count_if(device::thrustPolicy(), bits, bits + n, IsZero());
    if (negative == zeros) return;
    negativeZeros_ = negative;
    zeros_ = temporary<RadixKey>(zeros);
    count_ = zeros;
    thrust::copy_if(device::thrustPolicy(), bits, bits + n, zeros_.get(), IsZero());
  }

  // Everything that it needs is allocated before anything moves, so a failure leaves the order of the sort.
  template <class... Carried>
  void restore(double* values, size_t n, Carried*... carried) const {
    if (count_ == 0) return;
    auto const policy = device::thrustPolicy();
    auto const places = temporary<size_t>(count_);
    auto const moved =
        temporary<ulonglong2>((count_ * std::max({sizeof(RadixKey), sizeof(Carried)...}) + 15) / 16);
    size_t const first = thrust::count_if(policy, values, values + n, IsNegative());
    thrust::transform_exclusive_scan(policy, zeros_.get(), zeros_.get() + count_, places.get(),
                                     IsNegativeZero(), size_t{0}, thrust::plus<size_t>());
    thrust::counting_iterator<size_t> const k(0);
    thrust::for_each(policy, k, k + count_, PlaceOfZero{zeros_.get(), places.get(), negativeZeros_});
    (regather(places.get(), carried + first, reinterpret_cast<Carried*>(moved.get())), ...);
    thrust::copy(policy, zeros_.get(), zeros_.get() + count_, device::asWords(values) + first);
  }

 private:
  template <class T>
  void regather(size_t const* places, T* run, T* moved) const {
    thrust::gather(device::thrustPolicy(), places, places + count_, run, moved);
    thrust::copy(device::thrustPolicy(), moved, moved + count_, run);
  }

  device::Buffer<RadixKey> zeros_{nullptr, {}};
  size_t count_ = 0, negativeZeros_ = 0;
};

// A stable sort; the `carried` arrays move with the values.
template <Zeros zeros, class T, class... Carried>
void sortByValue(size_t n, bool ascending, T* values, Carried*... carried) {
  // Reversing twice keeps ties in their order, and needs no second instance of each sort.
  if (!ascending) reverseEach(n, values, carried...);
  size_t const numbers = moveNaNsToEnd(n, values, carried...);
  if constexpr (gpucommon::isComplex<T>) {
    // The order of complex values is none of their bits, so they take a merge sort.
    stableSort(values, asPayload(carried...), numbers, Less());
  } else if constexpr (std::is_floating_point_v<T> && zeros == Zeros::Equal) {
    ZeroOrder const order(values, numbers);
    radixSort(values, asPayload(carried...), numbers);
    order.restore(values, numbers, carried...);
  } else {
    radixSort(values, asPayload(carried...), numbers);
  }
  if (!ascending) reverseEach(n, values, carried...);
}

}  // namespace gpuruntime::sorting
