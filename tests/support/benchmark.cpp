/*
 * Times work on a monotonic clock, ends the program when a check fails, and writes each result
 * both to a tab-separated table and to the console. A row that cannot be written goes through the
 * same failing check, so the program stops before printing it.
 */
#include "tests/support/benchmark.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include "platform/foundation/installation.hpp"

namespace bench {

double bestOf(int runs, std::function<void()> const& work) {
  using Clock = std::chrono::steady_clock;
  // With no runs the answer stays infinite; otherwise the first run replaces it, and runs of 5, 3
  // and 4 ms give 3.
  double best = std::numeric_limits<double>::infinity();
  for (int run = 0; run < runs; ++run) {
    auto const start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

void require(bool condition, std::string const& what) {
  if (condition) return;
  std::cerr << "The benchmark failed: " << what << '\n';
  std::exit(EXIT_FAILURE);
}

void report(std::string const& component, Row const& row) {
  auto const path = std::filesystem::path(svVexorRoot()) / "bench" / (component + ".tsv");
  // Asked before the stream opens: appending creates the file, after which the header would never
  // be written.
  bool const isNew = !std::filesystem::exists(path);
  std::ofstream table(path, std::ios::app);
  if (isNew) table << "case\tpeer\tours_ms\tpeer_ms\ttarget\n";
  table << row.name << '\t' << row.peer << '\t' << row.oursMs << '\t' << row.peerMs << '\t' << row.target
        << '\n';
  // Flushing brings buffered write errors to light here. A missing bench folder fails here too,
  // since a stream creates no folders.
  require(table.flush().good(), "cannot write " + path.string());
  std::cout << row.name << ": " << row.oursMs << " ms; " << row.peer << ": " << row.peerMs << " ms"
            << std::endl;
}

}  // namespace bench
