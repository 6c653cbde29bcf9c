// Finds the bin of a query, or its code, in a grid vector or a colon grid of n points.

#pragma once

#include "gpukernels/interp/conventions.hpp"
#include "platform/device/access.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime::interp {

VX_DEVICE bool isBin(long long bin, size_t n) { return static_cast<size_t>(bin) < n - 1; }

template <class T>
VX_DEVICE bool binHolds(T const* grid, size_t n, long long bin, T q) {
  return isBin(bin, n) && __ldg(grid + bin) <= q && q < __ldg(grid + bin + 1);
}

// The code of a query that lies in no bin. For any other, the bin that it would have if all were as wide as
// the first.
template <class T>
VX_DEVICE long long findQueryBinIdxInUniformGrid(T const* grid, T q, size_t n, T reciprocalSpacing) {
  if (std::isnan(q)) return NaNQuery;
  if (q < __ldg(grid)) return BelowGrid;
  if (q > __ldg(grid + n - 1)) return AboveGrid;
  return device::truncateTo<int>((q - __ldg(grid)) * reciprocalSpacing);
}

// For grid[1] <= q < grid[lastBin]. It ends, with some bin, even on a grid that is out of order.
template <class T>
VX_DEVICE unsigned bisect(T const* grid, T q, unsigned lastBin, unsigned probe) {
  unsigned low = 1, high = lastBin;
  while (low < high) {
    // Summed, so that the only branch is the rare hit: the direction cannot be predicted.
    unsigned const endsAbove = (__ldg(grid + probe) > q) + (__ldg(grid + probe + 1) > q);
    if (endsAbove == 1) return probe;
    low = endsAbove ? low : probe + 1;
    high = endsAbove ? probe : high;
    probe = (low + high) / 2;
  }
  return high;
}

// `bin` comes in as a hint, which may be any value.
template <class T>
VX_DEVICE void findQueryBinIdxInGrid(T const* grid, T q, size_t n, T reciprocalSpacing, long long& bin) {
  long long const hint = bin;
  if (binHolds(grid, n, hint, q)) return;

  bin = findQueryBinIdxInUniformGrid(grid, q, n, reciprocalSpacing);
  if (bin == BelowGrid || bin == AboveGrid || bin == NaNQuery || binHolds(grid, n, bin, q)) return;

  auto const lastBin = static_cast<unsigned>(n - 2);
  if (q < __ldg(grid + 1)) {
    bin = 0;
  } else if (q >= __ldg(grid + lastBin)) {
    bin = lastBin;
  } else {
    bin = bisect(grid, q, lastBin, hint >= 1 && hint <= lastBin ? static_cast<unsigned>(hint) : lastBin / 2);
  }
}

template <class T>
VX_DEVICE long long findQueryBinIdxInColonGrid(T q, size_t n) {
  auto const last = static_cast<T>(n);
  if (std::isnan(q)) return NaNQuery;
  if (q < 1) return BelowGrid;
  if (q > last) return AboveGrid;
  return q == last ? static_cast<long long>(n) - 2 : static_cast<long long>(q) - 1;
}

// One thread's searches in one grid. In a grid vector, each starts from the result of the one before.
template <class GridT>
class BinSearch;

template <class T>
class BinSearch<T const*> {
 public:
  BinSearch() = default;
  VX_DEVICE BinSearch(T const* grid, size_t n)
      : grid_(grid), n_(n), reciprocalSpacing_(1 / (__ldg(grid + 1) - __ldg(grid))), bin_(0) {}

  VX_DEVICE long long find(T q) {
    findQueryBinIdxInGrid(grid_, q, n_, reciprocalSpacing_, bin_);
    return bin_;
  }

 private:
  T const* grid_;
  size_t n_;
  T reciprocalSpacing_;
  long long bin_;
};

template <>
class BinSearch<double2> {
 public:
  BinSearch() = default;
  VX_DEVICE BinSearch(double2, size_t n) : n_(n) {}

  template <class T>
  VX_DEVICE long long find(T q) const {
    return findQueryBinIdxInColonGrid(q, n_);
  }

 private:
  size_t n_;
};

}  // namespace gpuruntime::interp
