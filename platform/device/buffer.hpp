// An owner of device memory.

#pragma once

#include <cstddef>
#include <memory>

#include "platform/device/runtime.hpp"

namespace device {

struct FreeOnStream {
  cudaStream_t stream;

  void operator()(void* memory) const { cudaFreeAsync(memory, stream); }
};

// Freed in the stream's order, so work that is already queued on that stream may still use it.
template <class T>
using Buffer = std::unique_ptr<T, FreeOnStream>;

// Undefined elements for work on `stream`. Null if the allocation fails, which then stays in the error state.
template <class T>
Buffer<T> allocate(std::size_t count, cudaStream_t stream = nullptr) {
  constexpr std::size_t most = ~std::size_t{0};
  // Null is kept for failure, so even no elements get a byte.
  // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer
  std::size_t const bytes = count == 0 ? 1 : count > most / sizeof(T) ? most : count * sizeof(T);
  void* memory = nullptr;
  if (cudaMallocAsync(&memory, bytes, stream) != cudaSuccess) memory = nullptr;
  return Buffer<T>(static_cast<T*>(memory), {stream});
}

}  // namespace device
