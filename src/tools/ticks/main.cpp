#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "tools/ticks/summary.hpp"

namespace {

void usage(std::ostream& out) { out << "usage: ticks <ticks-log-file>" << std::endl; }

}  // namespace

int main(int argc, char* argv[]) {
  // The table goes out through the stream's own buffer, flushed once at the end.
  std::ios::sync_with_stdio(false);
  if (argc != 2) {
    usage(std::cerr);
    return EXIT_FAILURE;
  }

  ticks::Log log(argv[1]);
  auto const rows = ticks::summarize(log);
  // A directory opens, and fails only when it is read.
  if (!log.is_open() || log.bad()) {
    std::cout << "Could not open file: " << std::quoted(argv[1], '"', '&') << std::endl;
    return EXIT_FAILURE;
  }

  ticks::print_header(std::cout);
  for (auto const& row : rows) ticks::print_tick(std::cout, row);
  std::cout.flush();
  return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}
