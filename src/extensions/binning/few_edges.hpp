// The bins of calls with few edges, each of which a double holds exactly, found by counting.
//
// Among ascending edges the bin of a value is the number of inner edges that it reaches, so a value costs one
// comparison with each inner edge, four values at a time, and no search. Values and edges compare as doubles,
// which is exact for the element types that take this way.
//
// The answers are those of fastBinaryBinSearch, and so of BinTable. Edges that are not ascending, or hold
// NaN, never come here, for their answers depend on how the search proceeds. Any number of threads may share
// one.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace binning {

class FewEdges {
 public:
  static constexpr std::size_t kMostInnerEdges = 16;

  // Whether values or edges of type T can take this way.
  template <class T>
  static constexpr bool kTakes = std::numeric_limits<T>::digits <= std::numeric_limits<double>::digits;

  // Whether these edges can take this way. There must be at least one bin.
  template <class E>
  static bool takes(E const* edges, std::size_t nBins) {
    if constexpr (!kTakes<E>) {
      return false;
    } else {
      if (nBins - 1 > kMostInnerEdges) return false;
      for (std::size_t k = 0; k < nBins; ++k) {
        if (!(edges[k] <= edges[k + 1])) return false;  // also NaN
      }
      return true;
    }
  }

  // The edges must be such as this way takes.
  template <class E>
  FewEdges(E const* edges, std::size_t nBins)
      : first_(static_cast<double>(edges[0])),
        last_(static_cast<double>(edges[nBins])),
        nBins_(static_cast<std::int64_t>(nBins)),
        innerEdges_(nBins - 1) {
    for (std::size_t k = 1; k < nBins; ++k) inner_[k - 1] = static_cast<double>(edges[k]);
  }

  // Calls found(i, bin) for each i in [begin, end), in that order, with the bin of data[i], or with nBins if
  // it lies in no bin.
  template <class T, class Found>
  void forEach(T const* data, std::size_t begin, std::size_t end, bool right, Found&& found) const {
    static_assert(kTakes<T>);
    std::uint32_t bins[kBlock];
    for (std::size_t first = begin; first < end; first += kBlock) {
      std::size_t const count = std::min(kBlock, end - first);
      right ? binsOf<true>(data + first, count, bins) : binsOf<false>(data + first, count, bins);
      for (std::size_t k = 0; k < count; ++k) found(first + k, std::size_t{bins[k]});
    }
  }

 private:
  static constexpr std::size_t kBlock = 256;

  // Four values at a time, in vectors of the compiler's own, so that the loop over the edges runs inside.
  using Doubles [[gnu::vector_size(32)]] = double;
  using Integers [[gnu::vector_size(32)]] = std::int64_t;
  static constexpr std::size_t kLanes = 4;

  // Both outer edges belong to their bins, whichever side is closed.
  template <bool kRightClosed, class T>
  void binsOf(T const* values, std::size_t count, std::uint32_t* bins) const {
    std::size_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
      Doubles const x = {static_cast<double>(values[k]), static_cast<double>(values[k + 1]),
                         static_cast<double>(values[k + 2]), static_cast<double>(values[k + 3])};
      // A comparison gives -1 where it holds. After an odd edge out the edges go in pairs, each to a sum of
      // its own, so that the loop runs half as often and its two chains overlap.
      auto const reached = [&x](double edge) -> Integers { return kRightClosed ? x > edge : x >= edge; };
      Integers even = {};
      Integers odd = {};
      std::size_t e = innerEdges_ % 2;
      if (e == 1) even = reached(inner_[0]);
      for (; e < innerEdges_; e += 2) {
        even += reached(inner_[e]);
        odd += reached(inner_[e + 1]);
      }
      Integers bin = -(even + odd);
      Integers const inside = (x >= first_) & (x <= last_);
      bin = (bin & inside) | (nBins_ & ~inside);
      for (std::size_t lane = 0; lane < kLanes; ++lane)
        bins[k + lane] = static_cast<std::uint32_t>(bin[lane]);
    }
    for (; k < count; ++k) {
      double const x = static_cast<double>(values[k]);
      std::int64_t bin = 0;
      for (std::size_t e = 0; e < innerEdges_; ++e) bin += kRightClosed ? x > inner_[e] : x >= inner_[e];
      bins[k] = static_cast<std::uint32_t>((x >= first_) & (x <= last_) ? bin : nBins_);
    }
  }

  double first_;
  double last_;
  std::int64_t nBins_;
  std::size_t innerEdges_;
  std::array<double, kMostInnerEdges> inner_;
};

}  // namespace binning
