// A quicker way to the bins that fastBinaryBinSearch finds, for calls with many elements to each bin.
//
// The span of the edges is cut into cells of equal width, four to a bin, and the table holds for each cell
// the first bin that a value in it can have. A value's cell is a monotonic function of its mathematical
// value, the same for values and edges, so however that function rounds, the bin of a value lies between the
// first bins of its cell and of the next one; the exact comparisons of the bin search decide among the edges
// in between. Most cells hold at most one edge, whatever the spacing, and then a value costs one comparison
// and no branch.
//
// The answers are those of fastBinaryBinSearch for edges that are ascending and free of NaN, the only ones
// for which the bundles build a table. For others they mean nothing, but they are still a bin or none, and
// nothing outside the edges is read.
//
// Building a table of more than ten bins allocates; finding bins does not, and any number of threads may
// share one table.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/exact_comparison.hpp"

namespace binning {

template <class E>
class BinTable {
 public:
  // Whether a table, which takes 16 bytes for each bin, may pay for itself in a call over `count` elements.
  static constexpr bool paysFor(std::size_t nBins, std::size_t count) {
    return nBins <= kMostBins && nBins <= count / kLeastElementsPerBin;
  }

  // Edges that are not ascending, or hold NaN, keep the plain search, whose answers for them are its own.
  static bool takes(E const* edges, std::size_t nBins) {
    for (std::size_t j = 0; j < nBins; ++j) {
      if (!(edges[j] <= edges[j + 1])) return false;  // also NaN
    }
    return true;
  }

  // There must be at least one bin, and the edges must outlive the table.
  BinTable(E const* edges, std::size_t nBins)
      : edges_(edges),
        nBins_(nBins),
        cells_(static_cast<double>(edges[0]), static_cast<double>(edges[nBins]), kCellsPerBin * nBins),
        firstBins_(entries(cells_.outside + 2)) {
    // Tally the inner edges of each cell one place further on, so that the running sum counts those of the
    // cells before.
    for (std::size_t j = 1; j < nBins; ++j) ++firstBins_[cells_.at(static_cast<double>(edges[j])) + 1];
    std::partial_sum(firstBins_, firstBins_ + cells_.outside, firstBins_);
    firstBins_[cells_.outside] = firstBins_[cells_.outside + 1] = static_cast<std::uint32_t>(nBins);
  }

  // The table points into itself.
  BinTable(BinTable const&) = delete;
  BinTable& operator=(BinTable const&) = delete;

  // Calls found(i, bin) for each i in [begin, end), in that order, with the bin of data[i], or with nBins if
  // it lies in no bin.
  template <class T, class Found>
  void forEach(T const* data, std::size_t begin, std::size_t end, bool right, Found&& found) const {
    right ? forEachWith(data, begin, end, mu::Gt(), found) : forEachWith(data, begin, end, mu::Ge(), found);
  }

  // The bin of one value, as forEach finds it, or kNoBin.
  template <class T>
  std::size_t binOf(T value, bool right) const {
    std::uint32_t const cell = cells_.of(value);
    std::size_t const bin = right ? binOf(value, cell, mu::Gt()) : binOf(value, cell, mu::Ge());
    return bin < nBins_ ? bin : kNoBin;
  }

 private:
  static constexpr std::size_t kCellsPerBin = 4;
  static constexpr std::size_t kMostBins = std::size_t{1} << 20;
  static constexpr std::size_t kLeastElementsPerBin = 16;
  // Tables of up to this many bins live in the table itself, so that a call with few bins allocates nothing.
  static constexpr std::size_t kInlineBins = 10;
  static constexpr std::size_t kInlineEntries = kCellsPerBin * kInlineBins + 3;

  // The cells of a block of values are found apart from their bins, in a loop that the compiler can
  // vectorise.
  static constexpr std::size_t kBlock = 256;

  // Where comparing doubles is exact, the cells also tell which values lie outside the edges, and that test
  // is vectorised too.
  template <class T>
  static constexpr bool kExactInDouble =
      std::numeric_limits<T>::digits <= std::numeric_limits<double>::digits;
  template <class T>
  static constexpr bool kComparesAsDoubles = (kExactInDouble<T> && kExactInDouble<E>);

  // Where the cells lie. Their loop takes a copy, so that the compiler sees that the cells it writes are none
  // of these.
  struct Cells {
    double base;
    double top;
    double scale;
    double last;
    // The cell that tells that a value lies outside the edges, beyond the entry that ends the last cell. Its
    // entry and the next give nBins as the bin.
    std::uint32_t outside;

    Cells(double firstEdge, double lastEdge, std::size_t count)
        : base(firstEdge),
          top(lastEdge),
          scale(static_cast<double>(count) / (lastEdge - firstEdge)),
          last(static_cast<double>(count - 1)),
          outside(static_cast<std::uint32_t>(count + 1)) {}

    std::uint32_t at(double x) const {
      double const cell = (x - base) * scale;
      // NaN goes to the first cell, and the conversion sees no number out of range.
      return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::min(cell > 0 ? cell : 0.0, last)));
    }

    template <class T>
    std::uint32_t of(T value) const {
      double const x = static_cast<double>(value);
      if constexpr (kComparesAsDoubles<T>) {
        // Without a branch, or the loop is not vectorised.
        bool const inside = (x >= base) & (x <= top);
        std::uint32_t const cell = at(x);
        return inside ? cell : outside;
      } else {
        return at(x);
      }
    }
  };

  // `reaches` is the exact comparison of the value with a lower edge: >= for left-closed bins, > for
  // right-closed.
  template <class T, class Reaches>
  std::size_t binOf(T value, std::uint32_t cell, Reaches reaches) const {
    std::size_t const lo = firstBins_[cell];
    std::size_t const hi = firstBins_[cell + 1];
    // A cell without an edge compares with one that exists: the edge of its own first bin.
    bool const hasEdge = lo < hi;
    std::size_t bin = lo + (hasEdge & reaches(value, edges_[lo + hasEdge]));
    if (hi - lo > 1) [[unlikely]]
      bin = bisect(value, lo, hi, reaches);
    if constexpr (kComparesAsDoubles<T>) {
      return bin;  // the outside cell gave nBins
    } else {
      constexpr mu::Ge atLeast;
      return atLeast(value, edges_[0]) & atLeast(edges_[nBins_], value) ? bin : nBins_;
    }
  }

  // The last bin in [lo, hi] whose lower edge the value reaches, taking that it reaches the edge of lo.
  template <class T, class Reaches>
  std::size_t bisect(T value, std::size_t lo, std::size_t hi, Reaches reaches) const {
    while (lo < hi) {
      std::size_t const middle = lo + (hi - lo + 1) / 2;
      bool const above = reaches(value, edges_[middle]);
      lo = above ? middle : lo;
      hi = above ? hi : middle - 1;
    }
    return lo;
  }

  template <class T, class Reaches, class Found>
  void forEachWith(T const* data, std::size_t begin, std::size_t end, Reaches reaches, Found& found) const {
    Cells const where = cells_;
    std::uint32_t cells[kBlock];
    for (std::size_t first = begin; first < end; first += kBlock) {
      std::size_t const count = std::min(kBlock, end - first);
      for (std::size_t k = 0; k < count; ++k) cells[k] = where.of(data[first + k]);
      for (std::size_t k = 0; k < count; ++k) found(first + k, binOf(data[first + k], cells[k], reaches));
    }
  }

  E const* edges_;
  std::size_t nBins_;
  Cells cells_;
  // Zeroed room for `count` entries: in the table itself if they fit.
  std::uint32_t* entries(std::size_t count) {
    if (count <= kInlineEntries) return inline_.data();
    heap_.resize(count);
    return heap_.data();
  }

  std::array<std::uint32_t, kInlineEntries> inline_{};
  std::vector<std::uint32_t> heap_;
  // For each cell and the one after the last, the number of inner edges in the cells before it.
  std::uint32_t* firstBins_;
};

}  // namespace binning
