/*
 * Stores one default verdict and the set of devices that differ from it, both guarded by the
 * mutex.
 */
#include "gpukernels/util/failed_runs.hpp"

#include "platform/device/runtime.hpp"

namespace gpuruntime::util {

FailedRuns::~FailedRuns() = default;

void FailedRuns::noteOnCurrentDevice(bool failed) {
  int device = 0;
  bool const known = cudaGetDevice(&device) == cudaSuccess;
  std::lock_guard const lock(mutex_);
  if (known && failed == failedByDefault_) {
    exceptions_.erase(device);
  } else if (known) {
    exceptions_.insert(device);
  } else if (failed) {
    // The failure fits no known device, so each counts as failed until it notes a success, which
    // makes it an exception.
    failedByDefault_ = true;
    exceptions_.clear();
  }
}

bool FailedRuns::includeCurrentDevice() const {
  int device = 0;
  if (cudaGetDevice(&device) != cudaSuccess) return true;
  std::lock_guard const lock(mutex_);
  return exceptions_.contains(device) != failedByDefault_;
}

}  // namespace gpuruntime::util
