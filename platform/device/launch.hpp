// Launches a kernel body: a class with `static VX_DEVICE void run(BlockContext const&, Args...)`.
//
// Only the entry is compiled for each body. The rest of a launch is ordinary code that all bodies share.

#pragma once

#include <initializer_list>
#include <utility>

#include "platform/device/runtime.hpp"
#include "platform/device/thread_block.hpp"

namespace device {

inline constexpr std::size_t maxKernelArguments = 32;

// An entry, and the addresses of arguments of exactly its types. It lasts until the end of the full
// expression that makes it.
struct KernelCall {
  void const* entry;
  std::initializer_list<void const*> arguments;
};

#ifdef VX_CUDA

// Queues the kernel. A failure is returned, and stays in the error state.
inline cudaError_t launch(KernelCall const& call, Launch const& launch, cudaStream_t stream) {
  void const* arguments[1 + maxKernelArguments] = {&launch};
  void const** next = arguments + 1;
  for (void const* argument : call.arguments) *next++ = argument;

  // An extent beyond 32 bits must be refused, not wrap to one that is accepted.
  auto const narrow = [](std::size_t extent) { return extent > ~0u ? ~0u : static_cast<unsigned>(extent); };
  auto const dims = [&](Size3 const& size) { return dim3(narrow(size.x), narrow(size.y), narrow(size.z)); };
  return cudaLaunchKernel(call.entry, dims(launch.grid), dims(launch.block), const_cast<void**>(arguments), 0,
                          stream);
}

#else

// Runs the kernel. A failure is returned, and stays in the error state.
VX_EXPORT cudaError_t launch(KernelCall const& call, Launch const& launch, cudaStream_t stream);

#endif

#ifdef __CUDACC__

template <class Body, class... Args>
__global__ void __launch_bounds__(maxBlockThreads)
    kernel(__grid_constant__ Launch const launch, Args... args) {
  unsigned const t = (threadIdx.z * blockDim.y + threadIdx.y) * blockDim.x + threadIdx.x;
  auto const only = [](unsigned thread) { return ThreadRange{thread, thread + 1}; };
  forEachStep(launch, {blockIdx.x, blockIdx.y, blockIdx.z}, [&](Size3 const& position) {
    Body::run({&launch, position, only(threadIdx.x), only(threadIdx.y), only(threadIdx.z), only(t)}, args...);
  });
}

template <class Body, class... Args>
void const* entryOf() {
  static_assert(sizeof...(Args) <= maxKernelArguments);
  return reinterpret_cast<void const*>(&kernel<Body, Args...>);
}

#else

namespace cpu {

using Entry = void (*)(BlockContext const& context, void const* const* arguments) noexcept;

template <class Body, class Indices, class... Args>
struct Kernel;

template <class Body, std::size_t... index, class... Args>
struct Kernel<Body, std::index_sequence<index...>, Args...> {
#ifndef VX_CHECKED_BUILD
  [[gnu::flatten]]
#endif
  static void
  enter(BlockContext const& context, [[maybe_unused]] void const* const* arguments) noexcept {
    Body::run(context, *static_cast<Args const*>(arguments[index])...);
  }
};

}  // namespace cpu

template <class Body, class... Args>
void const* entryOf() {
  static_assert(sizeof...(Args) <= maxKernelArguments);
  return reinterpret_cast<void const*>(&cpu::Kernel<Body, std::index_sequence_for<Args...>, Args...>::enter);
}

#endif

}  // namespace device
