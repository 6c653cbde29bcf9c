// Sums a tick log for each pair of consecutive source locations.

#pragma once

#include <compare>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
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

// A log file read in large blocks, whose bytes the summary can look at where they lie. As an istream it
// reads as any other: a record that the block leaves unfinished is read that way.
class Log : public std::istream {
 public:
  explicit Log(char const* path);

  bool is_open() const { return buffer_.is_open(); }

  // The bytes read but not yet taken; none when the block is used up.
  std::string_view held() const { return buffer_.held(); }
  void take(std::size_t count) { buffer_.take(count); }

 private:
  class Buffer : public std::filebuf {
   public:
    std::string_view held() const { return {gptr(), static_cast<std::size_t>(egptr() - gptr())}; }
    void take(std::size_t count) { gbump(static_cast<int>(count)); }
  };

  std::vector<char> block_;
  Buffer buffer_;
};

// Reads up to the end of the log or the first record that does not parse. The rows are sorted by ticks_less.
std::vector<Row> summarize(Log& log);

// The larger total comes first, then the more hits.
bool ticks_less(Row const& a, Row const& b);

void print_header(std::ostream& out);
void print_tick(std::ostream& out, Row const& row);

}  // namespace ticks
