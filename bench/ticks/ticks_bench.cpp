#include "tests/support/benchmark.hpp"
#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/ticks/peer.hpp"

int main() {
  test::TempFolder const folder;
  std::string const log = folder.write("log", test::generateTickLog(1'000'000));

  std::string ours;
  std::string peers;
  double const oursMs = bench::bestOf(3, [&] {
    ours = test::runProgram({test::installedPath("ticks"), log}).out;
  });
  double const peerMs = bench::bestOf(3, [&] { peers = test::summarizeWithAwk(log); });
  bench::require(test::sameSummary(ours, peers), "the summaries differ");
  bench::report("ticks", {"10^6 records, 1 thread", "awk | sort, 1 thread each", oursMs, peerMs});
}
