// What the sorts and the searches build on Thrust. Everything runs on the default stream.

#pragma once

#include "platform/device/thrust.hpp"

#include <thrust/count.h>
#include <thrust/sort.h>
#include <thrust/system/detail/bad_alloc.h>
#include <thrust/transform.h>

#include "gpukernels/util/operation.hpp"
#include "gpukernels/util/traits.hpp"
#include "platform/device/access.hpp"
#include "platform/device/buffer.hpp"

namespace gpuruntime::sorting {

template <class T>
struct isNanVal {
  VX_HOST_DEVICE bool operator()(T value) const { return gpucommon::CUDATraitsDetail::isNaNImpl(value); }
};

template <class T>
size_t countNaNs(T const* values, size_t n) {
  return static_cast<size_t>(thrust::count_if(device::thrustPolicy(), values, values + n, isNanVal<T>()));
}

// A payload is an iterator whose elements move with the values, or this.
struct NoPayload {};

template <class Payload>
inline constexpr bool isPayload = !std::is_same_v<Payload, NoPayload>;

// With the given comparator, or else by radix.
template <class T, class Payload, class... Comparator>
void stableSort(T* values, [[maybe_unused]] Payload payload, size_t n, Comparator... less) {
  if constexpr (isPayload<Payload>) {
    thrust::stable_sort_by_key(device::thrustPolicy(), values, values + n, payload, less...);
  } else {
    thrust::stable_sort(device::thrustPolicy(), values, values + n, less...);
  }
}

using RadixKey = unsigned long long;
inline constexpr RadixKey signBit = RadixKey{1} << 63;

// Maps the bits of a double or a long long to an unsigned key of the same order, or back.
template <class T, bool toKey>
struct RecodeKey {
  VX_HOST_DEVICE RadixKey operator()(RadixKey bits) const {
    bool const negative = ((bits & signBit) != 0) == toKey;
    return std::is_floating_point_v<T> && negative ? ~bits : bits ^ signBit;
  }
};

// A stable, ascending sort of doubles or integers. -0 comes before +0, and a NaN first or last by its sign
// bit. Thrust's back ends differ on these, so they are given only unsigned keys; integers are sorted as they
// are. Thrust sorts integer keys in their default order by radix, on a GPU and on the CPU device.
template <class T, class Payload>
void radixSort(T* values, Payload payload, size_t n) {
  if constexpr (std::is_floating_point_v<T>) {
    RadixKey* const keys = device::asWords(values);
    auto const recode = [&](auto map) {
      thrust::transform(device::thrustPolicy(), keys, keys + n, keys, map);
    };
    recode(RecodeKey<T, true>());
    try {
      stableSort(keys, payload, n);
    } catch (...) {
      recode(RecodeKey<T, false>());
      throw;
    }
    recode(RecodeKey<T, false>());
  } else {
    stableSort(values, payload, n);
  }
}

// Device memory for the call, freed with the buffer; a failure throws as Thrust's allocations do.
template <class T>
device::Buffer<T> temporary(size_t count, cudaStream_t stream = nullptr) {
  if (count == 0) return {nullptr, {stream}};
  device::Buffer<T> buffer = device::allocate<T>(count, stream);
  if (!buffer) throw thrust::system::detail::bad_alloc(cudaGetErrorString(cudaPeekAtLastError()));
  return buffer;
}

}  // namespace gpuruntime::sorting
