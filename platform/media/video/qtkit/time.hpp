// Movie time: a count of ticks, and the ticks of one second.

#pragma once

#include <compare>
#include <cstdint>

namespace qtkit {

struct QTTime {
  std::int64_t timeValue = 0;
  std::int64_t timeScale = 1;
  std::int64_t flags = 0;

  double seconds() const { return static_cast<double>(timeValue) / static_cast<double>(timeScale); }
};

// Exact for all positive scales.
inline std::strong_ordering QTTimeCompare(QTTime const& a, QTTime const& b) {
  return __int128_t{a.timeValue} * b.timeScale <=> __int128_t{b.timeValue} * a.timeScale;
}

}  // namespace qtkit
