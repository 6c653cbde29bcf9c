// Thrust's stable sorts of integer keys in their default order, given the device's policy, go to the CPU
// device's radix sort; so do their values, when these are a plain array or a zip of one or two, of elements
// that are trivially copied. Thrust's own merge sort keeps every other sort. Included by
// "platform/device/thrust.hpp".
//
// The order is the one that Thrust's radix sorts give on a GPU: by value, signed or not, equal keys in their
// order. A failed allocation throws thrust::system::detail::bad_alloc, as Thrust's sorts do.

#pragma once

#include <thrust/functional.h>
#include <thrust/iterator/zip_iterator.h>
#include <thrust/system/detail/bad_alloc.h>

#include <array>
#include <new>
#include <type_traits>

#include "platform/device/cpu/radix_sort.hpp"

namespace device {

namespace detail {

template <class T>
concept RadixKey = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
concept RadixPayload = std::is_trivially_copyable_v<T> &&
    (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8 || sizeof(T) == 16);

template <class Iterator>
struct PayloadArrays {
  static constexpr bool radix = false;
};

template <RadixPayload T>
struct PayloadArrays<T*> {
  static constexpr bool radix = true;
  static std::array<cpu::SortPayload, 1> of(T* values) { return {{{values, sizeof(T)}}}; }
};

template <RadixPayload T>
struct PayloadArrays<thrust::zip_iterator<thrust::tuple<T*>>> {
  static constexpr bool radix = true;
  static std::array<cpu::SortPayload, 1> of(thrust::zip_iterator<thrust::tuple<T*>> values) {
    return {{{thrust::get<0>(values.get_iterator_tuple()), sizeof(T)}}};
  }
};

template <RadixPayload T, RadixPayload U>
struct PayloadArrays<thrust::zip_iterator<thrust::tuple<T*, U*>>> {
  static constexpr bool radix = true;
  static std::array<cpu::SortPayload, 2> of(thrust::zip_iterator<thrust::tuple<T*, U*>> values) {
    auto const& arrays = values.get_iterator_tuple();
    return {{{thrust::get<0>(arrays), sizeof(T)}, {thrust::get<1>(arrays), sizeof(U)}}};
  }
};

template <class Iterator>
concept RadixPayloads = PayloadArrays<Iterator>::radix;

template <class Key>
void radixSort(Key* first, Key* last, std::span<cpu::SortPayload const> payloads) {
  try {
    cpu::radixSort({first, sizeof(Key), std::is_signed_v<Key>}, static_cast<std::size_t>(last - first),
                   payloads);
  } catch (std::bad_alloc const& failure) {
    throw thrust::system::detail::bad_alloc(failure.what());
  }
}

}  // namespace detail

template <detail::RadixKey Key>
void stable_sort(ThrustPolicy&, Key* first, Key* last, thrust::less<Key> = {}) {
  detail::radixSort(first, last, {});
}

template <detail::RadixKey Key, detail::RadixPayloads Values>
void stable_sort_by_key(ThrustPolicy&, Key* first, Key* last, Values values, thrust::less<Key> = {}) {
  detail::radixSort(first, last, detail::PayloadArrays<Values>::of(values));
}

}  // namespace device
