#include "tools/ticks/summary.hpp"

#include <algorithm>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <functional>
#include <iomanip>
#include <limits>
#include <ostream>
#include <tuple>
#include <unordered_map>

#include "tools/ticks/timestamp.hpp"

namespace ticks {
namespace {

constexpr int kTotalWidth = 20;
constexpr int kHitsWidth = 8;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// Whitespace as formatted input in the classic locale takes it.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an optional sign and decimal digits, as formatted input of an integer does, and answers the length
// read. It answers 0 where the stream must decide: no digit, digits up to the end of `text`, or so many that
// the number could overflow.
template <class Integer>
std::size_t readInteger(std::string_view text, Integer& value) {
  std::size_t end = text.starts_with('-') || text.starts_with('+');
  std::size_t const first = end;
  std::int64_t magnitude = 0;
  for (; end < text.size() && isDigit(text[end]); ++end) {
    if (end - first == std::numeric_limits<Integer>::digits10) return 0;
    magnitude = magnitude * 10 + (text[end] - '0');
  }
  if (end == first || end == text.size()) return 0;
  value = static_cast<Integer>(text[0] == '-' ? -magnitude : magnitude);
  return end;
}

// The fields of a record, each read as formatted extraction reads it. A field that lies in the block with
// the byte after it is read from there by hand; any other is left to the stream, from the same place.
class Fields {
 public:
  explicit Fields(Log& log) : log_(log) {}

  template <class Integer>
  bool integer(Integer& value) {
    std::string_view const text = afterSpace();
    if (std::size_t const length = readInteger(text, value)) {
      log_.take(length);
      return true;
    }
    return static_cast<bool>(log_ >> value);
  }

  bool timestamp() {
    if (auto const stamp = readUsualTimestamp(afterSpace())) {
      log_.take(stamp->length);
      return true;
    }
    boost::posix_time::ptime time;
    return static_cast<bool>(log_ >> time);
  }

  // The view is good until the next field is read.
  bool word(std::string_view& word) {
    std::string_view const text = afterSpace();
    auto const end = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isSpace) - text.begin());
    if (end < text.size()) {
      word = text.substr(0, end);
      log_.take(end);
      return true;
    }
    if (!(log_ >> word_)) return false;
    word = word_;
    return true;
  }

 private:
  // Skips whitespace, and answers the held bytes after it: none at the end of the log or of the block, or
  // when the stream has failed.
  std::string_view afterSpace() {
    while (log_.good()) {
      std::string_view const held = log_.held();
      auto const space =
          static_cast<std::size_t>(std::find_if_not(held.begin(), held.end(), isSpace) - held.begin());
      log_.take(space);
      if (space < held.size()) return held.substr(space);
      log_.peek();  // the next block
    }
    return {};
  }

  Log& log_;
  std::string word_;
};

// Locations and pairs of them by number, so that a record costs a few lookups of small keys. It grows with
// the distinct locations and pairs only.
class Table {
 public:
  int file(std::string_view name) {
    auto found = files_.find(name);
    if (found == files_.end()) found = files_.emplace(name, static_cast<int>(files_.size())).first;
    return found->second;
  }

  int location(int file, int line) {
    auto const [found, added] = locations_.try_emplace(key(file, line), static_cast<int>(locations_.size()));
    if (added) places_.emplace_back(file, line);
    return found->second;
  }

  void add(int previous, int location, std::int64_t ticks) {
    Sum& sum = sums_[key(previous, location)];
    sum.total += static_cast<std::uint64_t>(ticks);
    ++sum.hits;
  }

  // In the order of their pairs of locations, as an ordered map would hold them.
  std::vector<Row> rows() const {
    std::vector<std::string const*> names(files_.size());
    for (auto const& [name, number] : files_) names[static_cast<std::size_t>(number)] = &name;
    auto const location = [&](std::uint64_t number) {
      auto const& [file, line] = places_[number];
      return Location{*names[static_cast<std::size_t>(file)], line};
    };

    std::vector<Row> rows;
    rows.reserve(sums_.size());
    for (auto const& [pair, sum] : sums_) {
      rows.push_back({location(pair >> 32), location(pair & 0xFFFF'FFFF), sum.total, sum.hits});
    }
    std::sort(rows.begin(), rows.end(), [](Row const& a, Row const& b) {
      return std::tie(a.previous, a.location) < std::tie(b.previous, b.location);
    });
    return rows;
  }

 private:
  struct Sum {
    std::uint64_t total = 0;
    std::uint64_t hits = 0;
  };

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  static std::uint64_t key(int high, int low) {
    return std::uint64_t{static_cast<std::uint32_t>(high)} << 32 | static_cast<std::uint32_t>(low);
  }

  std::unordered_map<std::string, int, Hash, std::equal_to<>> files_;
  std::unordered_map<std::uint64_t, int> locations_;
  std::vector<std::pair<int, int>> places_;  // file and line of each location
  std::unordered_map<std::uint64_t, Sum> sums_;
};

std::ostream& operator<<(std::ostream& out, Location const& location) {
  return out << location.file << ':' << location.line;
}

}  // namespace

Log::Log(char const* path) : std::istream(nullptr), block_(kBlockSize) {
  buffer_.pubsetbuf(block_.data(), static_cast<std::streamsize>(block_.size()));
  init(&buffer_);
  if (!buffer_.open(path, std::ios::in)) setstate(std::ios::failbit);
}

std::vector<Row> summarize(Log& log) {
  Table table;
  Fields fields(log);
  int previous = table.location(table.file(""), 0);
  std::int64_t ticks = 0;
  std::string_view file;
  int line = 0;
  std::string_view text;
  // The file is numbered before the next field is read, since reading may move the block.
  while (fields.integer(ticks) && fields.timestamp() && fields.word(file)) {
    int const fileNumber = table.file(file);
    if (!fields.integer(line) || !fields.word(text)) break;
    int const location = table.location(fileNumber, line);
    table.add(previous, location, ticks);
    previous = location;
  }

  std::vector<Row> rows = table.rows();
  std::sort(rows.begin(), rows.end(), ticks_less);
  return rows;
}

bool ticks_less(Row const& a, Row const& b) { return std::tie(a.total, a.hits) > std::tie(b.total, b.hits); }

void print_header(std::ostream& out) {
  out << std::setw(kTotalWidth) << "total time" << ' ' << std::setw(kHitsWidth) << "hits"
      << " location\n";
}

void print_tick(std::ostream& out, Row const& row) {
  out << std::setw(kTotalWidth) << row.total << ' ' << std::setw(kHitsWidth) << row.hits << ' '
      << row.previous << " -> " << row.location << '\n';
}

}  // namespace ticks
