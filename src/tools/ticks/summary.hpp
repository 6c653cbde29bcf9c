// Sums a tick log for each pair of consecutive source locations.

#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace ticks {

struct Location {
  std::string file;
  int line = 0;

  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the generated comparisons with 0 for pointers
  auto operator<=>(Location const&) const = default;
};

struct Row {
  Location previous;
  Location location;
  std::uint64_t total;  // wraps around, so negative ticks subtract
  std::uint64_t hits;
};

// Reads up to the end of the log or the first record that does not parse. The rows are sorted by ticks_less.
std::vector<Row> summarize(std::istream& log);

// The larger total comes first, then the more hits.
bool ticks_less(Row const& a, Row const& b);

void print_header(std::ostream& out);
void print_tick(std::ostream& out, Row const& row);

}  // namespace ticks
