// How kernels read and write memory where a plain access would not mean the same on a GPU and in C++.
//
// Besides what is declared here, kernels have __ldg, atomicAdd, atomicOr, atomicAnd and atomicCAS. The
// atomics are relaxed, take integers, work on shared and device memory, and return the old value.

#pragma once

#include <cstring>
#include <type_traits>

#include "platform/device/qualifiers.hpp"
#include "platform/device/runtime.hpp"

// Stores that pass the caches, where the CPU device has them. The sanitizers see only plain stores.
#if !defined(__CUDACC__) && !defined(VX_CHECKED_BUILD) && defined(__x86_64__)
#define VX_STREAMING_STORES 1
#include <emmintrin.h>
#else
#define VX_STREAMING_STORES 0
#endif

#ifndef __CUDACC__

template <class T>
T __ldg(T const* address) {
  return *address;
}

template <class T>
T atomicAdd(T* address, std::type_identity_t<T> value) {
  return __atomic_fetch_add(address, value, __ATOMIC_RELAXED);
}

template <class T>
T atomicOr(T* address, std::type_identity_t<T> value) {
  return __atomic_fetch_or(address, value, __ATOMIC_RELAXED);
}

template <class T>
T atomicAnd(T* address, std::type_identity_t<T> value) {
  return __atomic_fetch_and(address, value, __ATOMIC_RELAXED);
}

template <class T>
T atomicCAS(T* address, std::type_identity_t<T> expected, std::type_identity_t<T> value) {
  __atomic_compare_exchange_n(address, &expected, value, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED);
  return expected;
}

#endif

namespace device {

namespace detail {
template <std::size_t bytes>
struct WordOfSize;
// clang-format off
template <> struct WordOfSize<1> { using type = unsigned char; };
template <> struct WordOfSize<2> { using type = unsigned short; };
template <> struct WordOfSize<4> { using type = unsigned; };
template <> struct WordOfSize<8> { using type = unsigned long long; };
template <> struct WordOfSize<16> { using type = ulonglong2; };
// clang-format on
}  // namespace detail

// The unsigned type as wide as T. One kernel over it can move the elements of every type of that width.
template <class T>
using Word = typename detail::WordOfSize<sizeof(T)>::type;

// An array as words, to be passed to a kernel that touches it in no other way. The compiler cannot see
// through a launch, so it never finds both types on one array.
template <class T>
Word<T>* asWords(T* elements) {
  return reinterpret_cast<Word<T>*>(elements);
}

template <class T>
Word<T> const* asWords(T const* elements) {
  return reinterpret_cast<Word<T> const*>(elements);
}

template <class To, class From>
VX_HOST_DEVICE To bitCast(From const& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  memcpy(&to, &from, sizeof to);
  return to;
}

// Reads an element. A logical one is true for every byte but 0.
template <class T>
VX_HOST_DEVICE T load(T const* address) {
  if constexpr (std::is_same_v<T, bool>) {
    return *reinterpret_cast<unsigned char const*>(address) != 0;
  } else {
    return *address;
  }
}

// Asks for the memory at an address to be brought into the caches, without waiting for it; a GPU leaves that
// to its own caches.
template <class T>
VX_HOST_DEVICE void prefetch([[maybe_unused]] T const* address) {
#ifndef __CUDA_ARCH__
  __builtin_prefetch(address);
#endif
}

// Reads an integer that other threads may be writing.
template <class T>
VX_DEVICE T loadRelaxed(T const* address) {
#ifdef __CUDACC__
  return *static_cast<T const volatile*>(address);
#else
  return __atomic_load_n(address, __ATOMIC_RELAXED);
#endif
}

// Writes an element that other threads may be writing too. One of the values remains, whole.
template <class T>
VX_DEVICE void storeRelaxed(T* address, std::type_identity_t<T> value) {
#ifdef __CUDACC__
  *address = value;
#else
  if constexpr (sizeof(T) < 16) {
    __atomic_store(address, &value, __ATOMIC_RELAXED);
  } else {
#ifdef __SANITIZE_THREAD__
    __atomic_store(address, &value, __ATOMIC_RELAXED);
#else
    // An aligned vector store is indivisible, and much cheaper than the library's 16-byte atomics.
    using Vector [[gnu::vector_size(16), gnu::may_alias]] = long long;
    Vector vector;
    memcpy(&vector, &value, sizeof vector);
    *reinterpret_cast<Vector volatile*>(address) = vector;
#endif
  }
#endif
}

// Writes an element that the kernel does not read again, as the last step of moving it. On the CPU device an
// element of 4, 8 or 16 bytes goes past the caches to memory: a line is then written without being read
// first, and a large result does not push its input out of the cache. The launch makes such stores visible
// before it ends. Smaller elements, and a GPU, have a plain store.
template <class T>
VX_DEVICE void storeStreaming(T* address, T const& value) {
#if VX_STREAMING_STORES
  if constexpr (sizeof(T) == 4) {
    _mm_stream_si32(reinterpret_cast<int*>(address), bitCast<int>(value));
  } else if constexpr (sizeof(T) == 8) {
    _mm_stream_si64(reinterpret_cast<long long*>(address), bitCast<long long>(value));
  } else if constexpr (sizeof(T) == 16) {
    static_assert(alignof(T) == 16);
    _mm_stream_si128(reinterpret_cast<__m128i*>(address), bitCast<__m128i>(value));
  } else {
    *address = value;
  }
#else
  *address = value;
#endif
}

}  // namespace device
