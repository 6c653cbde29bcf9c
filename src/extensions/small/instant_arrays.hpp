// Host arrays seen as sequences of instants.

#pragma once

#include <cstddef>
#include <span>

#include "extensions/small/instant.hpp"
#include "platform/arrays/matrix.hpp"

namespace datetime {

inline bool isFullDouble(qxArray const* array) { return qxIsDouble(array) && !qxIsSparse(array); }

inline qxArray* createUninitInstants(std::span<qxSize const> dims) {
  return qxCreateUninitNumericArray(dims.size(), dims.data(), qxDOUBLE_CLASS, qxCOMPLEX);
}

// The elements of a complex array from some position on. `Part` is double, or double const.
template <class Part>
struct Instants {
  Part* highs;
  Part* lows;

  Instant operator[](std::size_t i) const { return {highs[i], lows[i]}; }
  Instants from(std::size_t i) const { return {highs + i, lows + i}; }

  void store(std::size_t i, Instant instant) const {
    highs[i] = instant.high;
    lows[i] = instant.low;
  }
};

template <class Array>
auto instantsOf(Array* array) {
  auto const highs = matrix::real<double>(array);
  return Instants<typename decltype(highs)::element_type>{highs.data(), matrix::imag<double>(array).data()};
}

}  // namespace datetime
