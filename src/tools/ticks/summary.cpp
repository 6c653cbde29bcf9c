#include "tools/ticks/summary.hpp"

#include <algorithm>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <iomanip>
#include <istream>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>

namespace ticks {
namespace {

constexpr int kTotalWidth = 20;
constexpr int kHitsWidth = 8;

struct Record {
  std::int64_t ticks = 0;
  boost::posix_time::ptime timestamp;
  Location location;
  std::string text;
};

std::istream& operator>>(std::istream& log, Record& record) {
  return log >> record.ticks >> record.timestamp >> record.location.file >> record.location.line >>
         record.text;
}

struct Sum {
  std::uint64_t total = 0;
  std::uint64_t hits = 0;
};

std::ostream& operator<<(std::ostream& out, Location const& location) {
  return out << location.file << ':' << location.line;
}

}  // namespace

std::vector<Row> summarize(std::istream& log) {
  std::map<std::pair<Location, Location>, Sum> table;
  std::pair<Location, Location> step;
  for (Record record; log >> record;) {
    std::swap(step.first, step.second);
    step.second = record.location;
    Sum& sum = table[step];
    sum.total += static_cast<std::uint64_t>(record.ticks);
    ++sum.hits;
  }

  std::vector<Row> rows;
  rows.reserve(table.size());
  for (auto const& [key, sum] : table) rows.push_back({key.first, key.second, sum.total, sum.hits});
  std::sort(rows.begin(), rows.end(), ticks_less);
  return rows;
}

bool ticks_less(Row const& a, Row const& b) { return std::tie(a.total, a.hits) > std::tie(b.total, b.hits); }

void print_header(std::ostream& out) {
  out << std::setw(kTotalWidth) << "total time" << ' ' << std::setw(kHitsWidth) << "hits"
      << " location" << std::endl;
}

void print_tick(std::ostream& out, Row const& row) {
  out << std::setw(kTotalWidth) << row.total << ' ' << std::setw(kHitsWidth) << row.hits << ' '
      << row.previous << " -> " << row.location << std::endl;
}

}  // namespace ticks
