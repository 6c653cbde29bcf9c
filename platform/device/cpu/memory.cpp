// Device memory and copies. Under AddressSanitizer the memory is poisoned whenever the device is not at work,
// so that host code which reads it fails here as it would beside a GPU.

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/device/cpu/internal.hpp"

namespace device::cpu {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool poisons = true;
#else
constexpr bool poisons = false;
#endif

constexpr std::size_t alignment = 256;
constexpr std::size_t hugePage = std::size_t{2} << 20;
constexpr std::size_t largestAllocation = std::size_t{1} << 39;
constexpr std::size_t bytesPerTask = std::size_t{1} << 20;

// The mutex guards both the table and the count, since whether a block is poisoned depends on the
// two together.
struct Heap {
  std::mutex mutex;
  // By the complement of the address, which hides it from LeakSanitizer: memory that only this table knows of
  // is a leak.
  std::map<std::uintptr_t, std::size_t> sizes;
  // MemoryAccess objects now alive. It stays 0 in builds that do not poison.
  int accesses = 0;
};

// Never deleted, so static destructors that still free or copy device memory find the table
// intact.
Heap& heap() {
  static auto* const instance = new Heap;
  return *instance;
}

// The complement reverses the order: a higher address has a smaller key. isDeviceMemory relies on
// this.
std::uintptr_t keyOf(void const* address) { return ~reinterpret_cast<std::uintptr_t>(address); }

void setPoisoned(std::uintptr_t key, std::size_t size, bool poisoned) {
  void const* const address = reinterpret_cast<void const*>(~key);
  if (poisoned) {  // NOLINT(bugprone-branch-clone): the two are alike only without AddressSanitizer
    ASAN_POISON_MEMORY_REGION(address, size);
  } else {
    ASAN_UNPOISON_MEMORY_REGION(address, size);
  }
}

void countAccess(int change) {
  if constexpr (poisons) {
    std::lock_guard const lock(heap().mutex);
    bool const wasIdle = heap().accesses == 0;
    heap().accesses += change;
    bool const isIdle = heap().accesses == 0;
    // Only the first access to begin and the last to end walk the table; those that overlap them
    // just change the count.
    if (isIdle == wasIdle) return;
    for (auto const& [key, size] : heap().sizes) setPoisoned(key, size, isIdle);
  }
}

// Calls work(offset, length) on pieces that make up the bytes, on all cores.
template <class Work>
void inPieces(std::size_t bytes, Work work) {
  MemoryAccess const access;
  auto const run = [&](std::size_t begin, std::size_t end) {
    work(begin * bytesPerTask, std::min(end * bytesPerTask, bytes) - begin * bytesPerTask);
  };
  // Rounds up, so 2.5 MiB makes three pieces, the last of 0.5 MiB. `bytes` must not be 0, or the
  // subtraction wraps; callers return before that.
  parallelFor((bytes - 1) / bytesPerTask + 1, std::cref(run));
}

}  // namespace

// Leaves the block out of the table, so the sort's spare arrays, which also come from here, are
// never poisoned and go back through std::free. Returns null on failure.
void* allocateAligned(std::size_t bytes) {
  bool const large = bytes >= 2 * hugePage;
  void* memory = nullptr;
  if (bytes > largestAllocation || posix_memalign(&memory, large ? hugePage : alignment, bytes) != 0) {
    return nullptr;
  }
#ifdef MADV_HUGEPAGE
  // Only advice: the block is usable whether or not the kernel follows it, so the result is
  // ignored.
  if (large) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  return memory;
}

MemoryAccess::MemoryAccess() { countAccess(1); }

MemoryAccess::~MemoryAccess() { countAccess(-1); }

bool isDeviceMemory(void const* address, std::size_t bytes) {
  std::lock_guard const lock(heap().mutex);
  // Since keys run backwards, this finds the block with the highest start at or below the address.
  // For a block of 0x100 bytes at 0x1000, address 0x1040 gives offset 0x40, and up to 0xC0 bytes
  // pass.
  auto const allocation = heap().sizes.lower_bound(keyOf(address));
  if (allocation == heap().sizes.end()) return false;
  std::size_t const offset = allocation->first - keyOf(address);
  // Subtracting, rather than adding `bytes` to the offset, cannot wrap for a huge `bytes`.
  return offset <= allocation->second && bytes <= allocation->second - offset;
}

}  // namespace device::cpu

using namespace device::cpu;

cudaError_t cudaMallocAsync(void** memory, std::size_t bytes, cudaStream_t stream) {
  if (cudaError_t const error = admit(Call::Allocation, stream)) return error;
  if (!memory) return fail(cudaErrorInvalidValue);
  *memory = nullptr;
  // An empty allocation is a null pointer with no table entry, which cudaFree accepts.
  if (bytes == 0) return cudaSuccess;
  *memory = allocateAligned(bytes);
  if (!*memory) return fail(cudaErrorMemoryAllocation);

  std::lock_guard const lock(heap().mutex);
  heap().sizes.emplace(keyOf(*memory), bytes);
  // Under the same lock as the insertion, so no change between idle and busy falls between them.
  // If another thread is at work, the block stays open until the last access ends.
  setPoisoned(keyOf(*memory), bytes, heap().accesses == 0);
  return cudaSuccess;
}

cudaError_t cudaMalloc(void** memory, std::size_t bytes) { return cudaMallocAsync(memory, bytes, nullptr); }

cudaError_t cudaFree(void* memory) {
  if (!memory) return cudaSuccess;
  std::lock_guard const lock(heap().mutex);
  // Only the exact start of a block matches, so an inner pointer or a second free is an error. The
  // entry goes before the memory does, as the allocator may hand out the same address again.
  if (!heap().sizes.erase(keyOf(memory))) return fail(cudaErrorInvalidValue);
  std::free(memory);
  return cudaSuccess;
}

cudaError_t cudaFreeAsync(void* memory, cudaStream_t stream) {
  // The stream is only checked; the memory is released at once.
  return isValid(stream) ? cudaFree(memory) : fail(cudaErrorInvalidResourceHandle);
}

cudaError_t cudaMemcpyAsync(void* to, void const* from, std::size_t bytes, cudaMemcpyKind kind,
                            cudaStream_t stream) {
  if (cudaError_t const error = admit(Call::Copy, stream)) return error;
  if (bytes == 0) return cudaSuccess;
  // Kinds other than these leave both flags false, and then the pointers are only checked for
  // null.
  bool const toDevice = kind == cudaMemcpyHostToDevice || kind == cudaMemcpyDeviceToDevice;
  bool const fromDevice = kind == cudaMemcpyDeviceToHost || kind == cudaMemcpyDeviceToDevice;
  if (!to || !from || (toDevice && !isDeviceMemory(to, bytes)) ||
      (fromDevice && !isDeviceMemory(from, bytes))) {
    return fail(cudaErrorInvalidValue);
  }
  inPieces(bytes, [&](std::size_t offset, std::size_t length) {
    std::memmove(static_cast<char*>(to) + offset, static_cast<char const*>(from) + offset, length);
  });
  return cudaSuccess;
}

cudaError_t cudaMemsetAsync(void* to, int byte, std::size_t bytes, cudaStream_t stream) {
  if (cudaError_t const error = admit(Call::Copy, stream)) return error;
  if (bytes == 0) return cudaSuccess;
  // Also refuses null, whose key is greater than that of any block.
  if (!isDeviceMemory(to, bytes)) return fail(cudaErrorInvalidValue);
  inPieces(bytes, [&](std::size_t offset, std::size_t length) {
    std::memset(static_cast<char*>(to) + offset, byte, length);
  });
  return cudaSuccess;
}
