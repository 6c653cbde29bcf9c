// What tests can ask of the CPU device and of no GPU. Everything here concerns the calling thread only.

#pragma once

#include "platform/device/geometry.hpp"
#include "platform/device/runtime.hpp"

namespace device::cpu {

struct Limits {
  cudaDeviceProp properties = {.maxThreadsPerBlock = maxBlockThreads,
                               .maxThreadsDim = {maxBlockThreads, maxBlockThreads, 64},
                               .maxGridSize = {2147483647, 65535, 65535},
                               .multiProcessorCount = 8,
                               .major = 7,
                               .minor = 5};
  int kernelMaxThreads = maxBlockThreads;  // what cudaFuncGetAttributes answers
  bool acceptsAnyGridHeight = false;       // lets long grids be folded while maxGridSize[1] is small
};

// Adds a device, whose symbols have their initial values, and makes it current for as long as this lives. The
// limits of a device never change, so callers may cache them. All devices share their memory and streams.
class VX_EXPORT ScopedDevice {
 public:
  explicit ScopedDevice(Limits const& limits = {});
  ~ScopedDevice();
  ScopedDevice(ScopedDevice const&) = delete;
  ScopedDevice& operator=(ScopedDevice const&) = delete;

 private:
  int previous_;
};

// While this lives, each thread of a block is an OS thread and barriers are real, so that ThreadSanitizer
// reports a missing one. It is slow: keep the inputs small.
class VX_EXPORT ScopedStrictMode {
 public:
  ScopedStrictMode();
  ~ScopedStrictMode();
  ScopedStrictMode(ScopedStrictMode const&) = delete;
  ScopedStrictMode& operator=(ScopedStrictMode const&) = delete;

 private:
  bool previous_;
};

enum class Call { DeviceQuery, PropertiesQuery, AttributeQuery, Allocation, Copy, Launch, Synchronization };

// While this lives, one call of that kind fails and does nothing: the first after `skipped` others.
class VX_EXPORT ScopedFailure {
 public:
  explicit ScopedFailure(Call call, std::size_t skipped = 0, cudaError_t error = cudaErrorUnknown);
  ~ScopedFailure();
  ScopedFailure(ScopedFailure const&) = delete;
  ScopedFailure& operator=(ScopedFailure const&) = delete;

 private:
  Call call_;
};

// How many calls of that kind have been made, failed ones too.
VX_EXPORT std::size_t callCount(Call call);

// The geometry of the last launch that ran.
VX_EXPORT Geometry lastGeometry();

}  // namespace device::cpu
