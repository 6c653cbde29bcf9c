// Datetime values and their order.
//
// The interpreter keeps an instant as one complex double: the real part is its high part and the imaginary
// part its low part. Instants are ordered by their high parts, and then by their low parts.

#pragma once

#include <cmath>
#include <functional>

namespace datetime {

struct Instant {
  double high;
  double low;
};

// Which end of the order is sought.
using Minimum = std::less<double>;
using Maximum = std::greater<double>;

// Whether the candidate replaces the best so far. A tie keeps the best, and a NaN high part loses to any
// number.
template <class Extreme>
bool beats(Instant candidate, Instant best) {
  constexpr Extreme isBetter;
  if (isBetter(best.high, candidate.high)) [[likely]] {
    return false;
  }
  if (candidate.high == best.high) return isBetter(candidate.low, best.low);
  return !std::isnan(candidate.high);
}

}  // namespace datetime
