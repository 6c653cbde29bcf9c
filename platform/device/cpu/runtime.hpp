// The CUDA runtime calls, served by the CPU. Include "platform/device/runtime.hpp" instead.
//
// Queued work is done before the call returns. A failure is returned, and also kept as the calling thread's
// last error. Any thread may make any call.

#pragma once

#include <cstddef>

#include "platform/device/cpu/vector_types.hpp"
#include "platform/foundation/export.hpp"

// Gives host code the CUDA runtime's names in a build without a GPU, so that the same calls
// compile for both. The plain copy and set forward to their Async forms with a null stream. The
// symbol templates reduce a variable to its address and size and hand these to one pair of
// functions, which do the checks and the copy. Success is zero, so callers can write `if
// (cudaError_t const error = call)` to catch a failure.
enum cudaError {
  cudaSuccess = 0,
  cudaErrorInvalidValue = 1,
  cudaErrorMemoryAllocation = 2,
  cudaErrorInvalidConfiguration = 9,
  cudaErrorInvalidMemcpyDirection = 21,
  cudaErrorNoDevice = 100,
  cudaErrorInvalidDevice = 101,
  cudaErrorInvalidResourceHandle = 400,
  cudaErrorLaunchFailure = 719,
  cudaErrorUnknown = 999,
};
using cudaError_t = cudaError;

// A copy to or from a symbol accepts the host kind of its own direction, cudaMemcpyDeviceToDevice
// and cudaMemcpyDefault. Only cudaMemcpyDeviceToDevice makes it check that the other side is
// device memory.
enum cudaMemcpyKind {
  cudaMemcpyHostToHost = 0,
  cudaMemcpyHostToDevice = 1,
  cudaMemcpyDeviceToHost = 2,
  cudaMemcpyDeviceToDevice = 3,
  cudaMemcpyDefault = 4,
};

struct CUstream_st;
using cudaStream_t = CUstream_st*;

struct cudaDeviceProp {
  int maxThreadsPerBlock;
  int maxThreadsDim[3];
  int maxGridSize[3];
  int multiProcessorCount;
  int major;
  int minor;
};

struct cudaFuncAttributes {
  int maxThreadsPerBlock;
};

VX_EXPORT cudaError_t cudaGetLastError();
VX_EXPORT cudaError_t cudaPeekAtLastError();
VX_EXPORT char const* cudaGetErrorString(cudaError_t error);

VX_EXPORT cudaError_t cudaGetDeviceCount(int* count);
VX_EXPORT cudaError_t cudaGetDevice(int* number);
VX_EXPORT cudaError_t cudaSetDevice(int number);
VX_EXPORT cudaError_t cudaGetDeviceProperties(cudaDeviceProp* properties, int number);
VX_EXPORT cudaError_t cudaFuncGetAttributes(cudaFuncAttributes* attributes, void const* kernel);
VX_EXPORT cudaError_t cudaDeviceSynchronize();

VX_EXPORT cudaError_t cudaStreamCreate(cudaStream_t* stream);
VX_EXPORT cudaError_t cudaStreamDestroy(cudaStream_t stream);
VX_EXPORT cudaError_t cudaStreamSynchronize(cudaStream_t stream);

VX_EXPORT cudaError_t cudaMalloc(void** memory, std::size_t bytes);
VX_EXPORT cudaError_t cudaFree(void* memory);
VX_EXPORT cudaError_t cudaMallocAsync(void** memory, std::size_t bytes, cudaStream_t stream);
VX_EXPORT cudaError_t cudaFreeAsync(void* memory, cudaStream_t stream);

// Whatever `kind` says is device memory must lie within one allocation.
VX_EXPORT cudaError_t cudaMemcpyAsync(void* to, void const* from, std::size_t bytes, cudaMemcpyKind kind,
                                      cudaStream_t stream = nullptr);
VX_EXPORT cudaError_t cudaMemsetAsync(void* to, int byte, std::size_t bytes, cudaStream_t stream = nullptr);

// Needs no wait of its own, because the Async call has finished its work on return.
inline cudaError_t cudaMemcpy(void* to, void const* from, std::size_t bytes, cudaMemcpyKind kind) {
  return cudaMemcpyAsync(to, from, bytes, kind);
}

inline cudaError_t cudaMemset(void* to, int byte, std::size_t bytes) {
  return cudaMemsetAsync(to, byte, bytes);
}

namespace device::cpu {

// The address is also the key under which the values of each device are kept, so it must be the
// start of the variable, never a place inside it.
struct Symbol {
  void* address;
  std::size_t size;
};

// The range is tested without adding, so a huge offset cannot wrap: with a symbol of 16 bytes and
// offset 12, 8 bytes exceed the 4 that are left and give cudaErrorInvalidValue. Zero bytes within
// the range succeed, even if `from` is null.
VX_EXPORT cudaError_t copyToSymbol(Symbol symbol, void const* from, std::size_t bytes, std::size_t offset,
                                   cudaMemcpyKind kind, cudaStream_t stream);
// Reads the value of the calling thread's current device, which is first brought into the variable
// if another device's is there.
VX_EXPORT cudaError_t copyFromSymbol(void* to, Symbol symbol, std::size_t bytes, std::size_t offset,
                                     cudaMemcpyKind kind, cudaStream_t stream);

// Device memory may be touched only while one of these exists; AddressSanitizer enforces it.
class VX_EXPORT MemoryAccess {
 public:
  MemoryAccess();
  // A copy begins an access of its own, since its destructor will run too. A defaulted copy
  // constructor would leave fewer constructor calls than destructor calls.
  MemoryAccess(MemoryAccess const&) : MemoryAccess() {}
  MemoryAccess& operator=(MemoryAccess const&) = default;
  ~MemoryAccess();
};

}  // namespace device::cpu

// A copy that would pass the end of the symbol is refused.
template <class T>
cudaError_t cudaMemcpyToSymbolAsync(T& symbol, void const* from, std::size_t bytes, std::size_t offset = 0,
                                    cudaMemcpyKind kind = cudaMemcpyHostToDevice,
                                    cudaStream_t stream = nullptr) {
  // T is deduced as the whole variable, arrays included: for `float table[4]` the size is 16. A
  // pointer variable would give the size of the pointer, not of what it points to.
  return device::cpu::copyToSymbol({&symbol, sizeof symbol}, from, bytes, offset, kind, stream);
}

template <class T>
cudaError_t cudaMemcpyFromSymbolAsync(void* to, T& symbol, std::size_t bytes, std::size_t offset = 0,
                                      cudaMemcpyKind kind = cudaMemcpyDeviceToHost,
                                      cudaStream_t stream = nullptr) {
  return device::cpu::copyFromSymbol(to, {&symbol, sizeof symbol}, bytes, offset, kind, stream);
}

template <class T>
cudaError_t cudaMemcpyToSymbol(T& symbol, void const* from, std::size_t bytes, std::size_t offset = 0,
                               cudaMemcpyKind kind = cudaMemcpyHostToDevice) {
  return cudaMemcpyToSymbolAsync(symbol, from, bytes, offset, kind);
}

template <class T>
cudaError_t cudaMemcpyFromSymbol(void* to, T& symbol, std::size_t bytes, std::size_t offset = 0,
                                 cudaMemcpyKind kind = cudaMemcpyDeviceToHost) {
  return cudaMemcpyFromSymbolAsync(to, symbol, bytes, offset, kind);
}
