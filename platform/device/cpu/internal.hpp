// What the source files of the CPU device need of each other.

#pragma once

#include <functional>
#include <shared_mutex>

#include "platform/device/cpu/control.hpp"

namespace device::cpu {

// Keeps the error as the thread's last, and returns it.
cudaError_t fail(cudaError_t error);

// Counts the call, and fails it if a test asked for that or if the stream does not exist.
cudaError_t admit(Call call, cudaStream_t stream = nullptr);

bool isValid(cudaStream_t stream);

int currentDevice();
Limits const& currentLimits();

// Whether the bytes lie within one allocation.
bool isDeviceMemory(void const* address, std::size_t bytes);

// Memory for the device's own use: aligned for any element, and on huge pages if it is large. Null if it
// cannot be had; freed with std::free.
void* allocateAligned(std::size_t bytes);

// Symbols hold the values of the current device for as long as the lock is held.
[[nodiscard]] std::shared_lock<std::shared_mutex> makeSymbolsResident();

// Calls run(begin, end) on ranges that make up [0, count), on all cores. Pass std::cref of the function, and
// nothing is allocated.
void parallelFor(std::size_t count, std::function<void(std::size_t, std::size_t)> const& run);

}  // namespace device::cpu
