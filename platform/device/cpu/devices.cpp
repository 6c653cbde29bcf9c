// The devices, their limits, and streams.

#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "platform/device/cpu/internal.hpp"

// Work is done when it is queued, so a stream has nothing to hold.
struct CUstream_st {};

namespace device::cpu {
namespace {

// One registry serves all threads, and its mutex guards both containers; which device is current
// is kept per thread instead.
struct Registry {
  std::mutex mutex;
  std::deque<Limits> devices{Limits{}};  // only grows, so references stay valid
  std::map<cudaStream_t, std::unique_ptr<CUstream_st>> streams;
};

// Never destroyed: the destructors of other libraries' statics may still call us.
Registry& registry() {
  static auto* const instance = new Registry;
  return *instance;
}

// A thread starts on device 0, which the registry holds from the beginning, whatever other threads
// have selected.
thread_local int current = 0;

// The pointer may be used after the lock is released, since devices are never removed.
Limits const* findDevice(int number) {
  std::lock_guard const lock(registry().mutex);
  auto const& devices = registry().devices;
  return number >= 0 && number < std::ssize(devices) ? &devices[number] : nullptr;
}

}  // namespace

int currentDevice() { return current; }

// The dereference relies on current naming an existing device: 0, one that cudaSetDevice has
// checked, or one that a ScopedDevice added.
Limits const& currentLimits() { return *findDevice(current); }

bool isValid(cudaStream_t stream) {
  // Null stands for the default stream, which has no entry in the map.
  if (!stream) return true;
  std::lock_guard const lock(registry().mutex);
  return registry().streams.contains(stream);
}

ScopedDevice::ScopedDevice(Limits const& limits) : previous_(current) {
  std::lock_guard const lock(registry().mutex);
  // The size before the push is the new device's number: with only the initial device it is 1.
  current = static_cast<int>(registry().devices.size());
  registry().devices.push_back(limits);
}

// The device stays registered. Nested scopes must end in reverse order on the thread that opened
// them, or the wrong device becomes current.
ScopedDevice::~ScopedDevice() { current = previous_; }

}  // namespace device::cpu

using namespace device::cpu;

cudaError_t cudaGetDeviceCount(int* count) {
  if (!count) return fail(cudaErrorInvalidValue);
  std::lock_guard const lock(registry().mutex);
  *count = static_cast<int>(registry().devices.size());
  return cudaSuccess;
}

cudaError_t cudaGetDevice(int* number) {
  // Admitted before the argument is checked, so a call with a null pointer counts too.
  if (cudaError_t const error = admit(Call::DeviceQuery)) return error;
  if (!number) return fail(cudaErrorInvalidValue);
  *number = current;
  return cudaSuccess;
}

cudaError_t cudaSetDevice(int number) {
  if (!findDevice(number)) return fail(cudaErrorInvalidDevice);
  current = number;
  return cudaSuccess;
}

cudaError_t cudaGetDeviceProperties(cudaDeviceProp* properties, int number) {
  if (cudaError_t const error = admit(Call::PropertiesQuery)) return error;
  if (!properties) return fail(cudaErrorInvalidValue);
  Limits const* const limits = findDevice(number);
  if (!limits) return fail(cudaErrorInvalidDevice);
  *properties = limits->properties;
  return cudaSuccess;
}

cudaError_t cudaFuncGetAttributes(cudaFuncAttributes* attributes, void const* kernel) {
  if (cudaError_t const error = admit(Call::AttributeQuery)) return error;
  if (!attributes || !kernel) return fail(cudaErrorInvalidValue);
  attributes->maxThreadsPerBlock = currentLimits().kernelMaxThreads;
  return cudaSuccess;
}

cudaError_t cudaDeviceSynchronize() { return admit(Call::Synchronization); }

cudaError_t cudaStreamSynchronize(cudaStream_t stream) { return admit(Call::Synchronization, stream); }

cudaError_t cudaStreamCreate(cudaStream_t* stream) {
  if (!stream) return fail(cudaErrorInvalidValue);
  auto created = std::make_unique<CUstream_st>();
  *stream = created.get();
  std::lock_guard const lock(registry().mutex);
  // The map owns the stream, and its address doubles as the handle.
  registry().streams.emplace(*stream, std::move(created));
  return cudaSuccess;
}

cudaError_t cudaStreamDestroy(cudaStream_t stream) {
  std::lock_guard const lock(registry().mutex);
  // Nothing is erased for null or for a stream already destroyed, so both are refused here,
  // although isValid accepts null.
  return registry().streams.erase(stream) ? cudaSuccess : fail(cudaErrorInvalidResourceHandle);
}
