// The CPU device's sort of integer keys: a stable LSD radix sort over all cores. Thrust's stable_sort and
// stable_sort_by_key of integer keys in their default order reach it through "platform/device/thrust.hpp";
// other code need not call it.
//
// A range of keys too long for a core's cache is split by its highest digit that varies: a count of each
// digit, sums of the counts, and a move of every key, in order, to the places that the sums give, so keys
// that are equal keep their order. A long range is split on all cores, cut into blocks of `radixBlockLength`
// with a count for each; a shorter one on one core. Each part that fits in a core's cache, with its payloads
// (`radixCacheBytes`), is sorted there by LSD passes over its lower digits, or by insertion if it is very
// short, and is then written back in order past the caches. So a key crosses memory about twice, whatever its
// width. A digit has at most 11 bits, and digits on which all keys of a range agree cost no pass.
//
// Memory: one copy of the keys and the payloads, a count for each block and value of a digit, and for each
// core room for one part in its cache, which radixSortBytes gives; all of it is freed before the call
// returns. If the copy cannot be had, std::bad_alloc is thrown before anything has moved; getting it counts
// as an allocation of the device (control.hpp), so a test can make it fail. Nothing else throws. Sorts on
// distinct arrays may run at the same time.

#pragma once

#include <cstddef>
#include <span>

#include "platform/foundation/export.hpp"

namespace device::cpu {

// Integers of 1, 2, 4 or 8 bytes, two's complement if they are signed.
struct SortKeys {
  void* data;
  std::size_t bytes;
  bool isSigned;
};

// An array whose elements of `bytes` (1, 2, 4, 8 or 16) move with the keys.
struct SortPayload {
  void* data;
  std::size_t bytes;
};

inline constexpr std::size_t radixBlockLength = std::size_t{1} << 16;
inline constexpr std::size_t maxSortPayloads = 2;
// Keys whose bytes, with their payloads, are at most this many are sorted by one core in its cache.
inline constexpr std::size_t radixCacheBytes = std::size_t{1} << 17;

// Sorts n keys ascending and moves each payload with them. At most maxSortPayloads payloads.
VX_EXPORT void radixSort(SortKeys keys, std::size_t n, std::span<SortPayload const> payloads);

// The most memory that radixSort holds while it sorts those arrays.
VX_EXPORT std::size_t radixSortBytes(SortKeys keys, std::size_t n, std::span<SortPayload const> payloads);

}  // namespace device::cpu
