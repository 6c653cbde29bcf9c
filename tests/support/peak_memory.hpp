// The most memory that this process has had resident, for benchmarks that bound it.

#pragma once

#include <fstream>
#include <string>

#include "tests/support/benchmark.hpp"

namespace bench {

// Since the program started, or since the peak was last reset.
inline double peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  require(static_cast<bool>(status >> kibibytes), "the peak memory is unknown");
  return 1024 * kibibytes;
}

// Lowers the peak to what is resident now.
inline void resetPeakResidentBytes() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
