#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>

#include "tests/support/benchmark.hpp"
#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/peak_memory.hpp"
#include "tests/ticks/peer.hpp"

namespace {

// Of the largest child so far, which is ticks until the peer has run. A child starts in this process's
// memory, and its peak with this one's, so this one must not keep or remember the memory that the log took.
double peakChildBytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

}  // namespace

int main() {
  test::TempFolder const folder;
  std::string const log = folder.write("log", test::generateTickLog(1'000'000));
  malloc_trim(0);
  bench::resetPeakResidentBytes();

  std::string ours;
  std::string peers;
  double const oursMs = bench::bestOf(3, [&] {
    ours = test::runProgram({test::installedPath("ticks"), log}).out;
  });
  double const peakBytes = peakChildBytes();
  double const peerMs = bench::bestOf(3, [&] { peers = test::summarizeWithAwk(log); });
  bench::require(test::sameSummary(ours, peers), "the summaries differ");
  // The log is some 40 MB; ticks holds one block of it and the table.
  bench::require(peakBytes < 16e6, "memory grows with the log: " + std::to_string(peakBytes / 1e6) + " MB");
  std::printf("peak memory of ticks: %.1f MB\n", peakBytes / 1e6);
  bench::report("ticks", {"10^6 records, 1 thread", "awk | sort, 1 thread each", oursMs, peerMs, 3});
}
