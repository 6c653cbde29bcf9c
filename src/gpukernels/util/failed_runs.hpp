// The host's half of an error flag: the devices on which the last checked call did not get as far as its
// kernel. There the word in device memory says nothing about that call.

#pragma once

#include <mutex>
#include <set>

#include "platform/foundation/export.hpp"

namespace gpuruntime::util {

// Any thread may use it. If the current device cannot be told, it errs towards failure.
class VX_EXPORT FailedRuns {
 public:
  // Not inline, or only the builds that fail to inline it would export it.
  ~FailedRuns();

  void noteOnCurrentDevice(bool failed);
  bool includeCurrentDevice() const;

 private:
  mutable std::mutex mutex_;
  bool failedByDefault_ = false;  // after a failure on an unknown device
  std::set<int> exceptions_;      // the devices for which the opposite holds
};

}  // namespace gpuruntime::util
