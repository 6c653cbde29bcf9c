// Thrust on the device. Include this before any header of Thrust, and give every algorithm the policy and
// plain device pointers:
//
//   thrust::stable_sort(device::thrustPolicy(), keys, keys + n);
//
// An algorithm has finished when it returns, and throws if it fails. Functors are classes with a
// VX_HOST_DEVICE call operator. Host code reads a result by copying it, never through an iterator.

#pragma once

#include "platform/device/qualifiers.hpp"
#include "platform/device/runtime.hpp"

#ifdef __CUDACC__

#include <thrust/system/cuda/execution_policy.h>

namespace device {
inline auto thrustPolicy(cudaStream_t stream = nullptr) { return thrust::cuda::par.on(stream); }
}  // namespace device

#else

// ThreadSanitizer cannot see TBB's synchronisation.
#ifdef __SANITIZE_THREAD__
#define THRUST_DEVICE_SYSTEM THRUST_DEVICE_SYSTEM_CPP
#else
#define THRUST_DEVICE_SYSTEM THRUST_DEVICE_SYSTEM_TBB
#endif

#include <thrust/execution_policy.h>

namespace device {

struct ThrustPolicy : thrust::device_execution_policy<ThrustPolicy> {
  cpu::MemoryAccess access;
};

inline ThrustPolicy thrustPolicy(cudaStream_t = nullptr) { return ThrustPolicy(); }

}  // namespace device

#include "platform/device/cpu/thrust_sort.hpp"

#endif
