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
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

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

 public:
  // Whether countLeftClosed and writeBins are built: the counts shift each lane of a vector by a count of its
  // own.
#if defined(__AVX2__)
  static constexpr bool kInVectors = true;
#else
  static constexpr bool kInVectors = false;
#endif

  // Counting in vectors sums its tallies once a range: a parallel call's ranges can be as short as 16
  // elements, which count faster one by one.
  static constexpr std::size_t kLeastElementsToCountInVectors = 64;

  // Adds the number of values of data[begin, end) in each left-closed bin to counts[0, nBins), and, unless
  // `binIdx` is null, writes the bin of each value to binIdx[begin, end), counted from 1, or 0 where it lies
  // in no bin. The counts are whole numbers, whatever order the values are tallied in. It is called once a
  // range, and its code serves the histograms over edges of every class.
  template <class T>
  [[gnu::noinline]] void countLeftClosed(T const* data, std::size_t begin, std::size_t end, double* counts,
                                         double* binIdx) const {
    static_assert(kTakes<T> && kInVectors);
#if defined(__AVX2__)
    std::size_t const groups = (static_cast<std::size_t>(nBins_) + kTalliesPerLane - 1) / kTalliesPerLane;
    auto const by = [&]<std::size_t kGroups>() {
      binIdx ? inVectors<kGroups, true, false>(data, begin, end, counts, binIdx, 0)
             : inVectors<kGroups, false, false>(data, begin, end, counts, binIdx, 0);
    };
    if (groups == 1) return by.template operator()<1>();
    if (groups == 2) return by.template operator()<2>();
    return by.template operator()<kMostGroups>();
#endif
  }

  // Writes the bin of each value of data[begin, end) to binIdx[begin, end), counted from 1, or `noBin` where
  // it lies in no bin.
  template <class T>
  [[gnu::noinline]] void writeBins(T const* data, std::size_t begin, std::size_t end, bool right,
                                   double noBin, double* binIdx) const {
    static_assert(kTakes<T> && kInVectors);
#if defined(__AVX2__)
    right ? inVectors<0, true, true>(data, begin, end, nullptr, binIdx, noBin)
          : inVectors<0, true, false>(data, begin, end, nullptr, binIdx, noBin);
#endif
  }

 private:
  // Four values at a time, in vectors of the compiler's own, so that the loop over the edges runs inside.
  using Doubles [[gnu::vector_size(32)]] = double;
  using Integers [[gnu::vector_size(32)]] = std::int64_t;
  using Tallies [[gnu::vector_size(32)]] = std::uint64_t;  // bytes of them, which may carry into the sign
  static constexpr std::size_t kLanes = 4;

  // The number of inner edges that each value reaches.
  template <bool kRightClosed>
  [[gnu::always_inline]] Integers reachedInnerEdges(Doubles x) const {
    // A comparison gives -1 where it holds. After an odd edge out the edges go in pairs, each to a sum of its
    // own, so that the loop runs half as often and its two chains overlap.
    auto const reached = [&x](double edge) -> Integers { return kRightClosed ? x > edge : x >= edge; };
    Integers even = {};
    Integers odd = {};
    std::size_t e = innerEdges_ % 2;
    if (e == 1) even = reached(inner_[0]);
    for (; e < innerEdges_; e += 2) {
      even += reached(inner_[e]);
      odd += reached(inner_[e + 1]);
    }
    return -(even + odd);
  }

  // Both outer edges belong to their bins, whichever side is closed.
  template <bool kRightClosed, class T>
  void binsOf(T const* values, std::size_t count, std::uint32_t* bins) const {
    std::size_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
      Doubles const x = {static_cast<double>(values[k]), static_cast<double>(values[k + 1]),
                         static_cast<double>(values[k + 2]), static_cast<double>(values[k + 3])};
      Integers bin = reachedInnerEdges<kRightClosed>(x);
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

#if defined(__AVX2__)
  // The bins of the values in a vector count in tallies of a byte, eight to a lane: tally t of group g counts
  // the lane's values in bin 8g + t. A value adds 1 << 8 (bin - 8g) to each group, which the processor makes
  // 0 where the shift reaches past the lane, as it does for a value in no bin, whose shift is all ones. So
  // the values are counted without a store to memory, and a run of values in one bin makes no chain through
  // it.
  static constexpr std::size_t kTalliesPerLane = 8;
  static constexpr std::size_t kMostGroups = (kMostInnerEdges + 1 + kTalliesPerLane - 1) / kTalliesPerLane;
  static constexpr std::size_t kMostVectorsPerRun = std::numeric_limits<std::uint8_t>::max();
  static_assert(kMostGroups == 3);

  // Adds the tallies of a group, summed over the lanes, to the sums of its first and its last four bins.
  [[gnu::always_inline]] static void addTallies(Tallies tallies, Integers& low, Integers& high) {
    __m256i const bytes = reinterpret_cast<__m256i>(tallies);
    // Words 0 to 7 hold the tallies of lanes 0 and 2, words 8 to 15 those of lanes 1 and 3.
    __m256i const pairs = _mm256_add_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)),
                                           _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    __m128i const all = _mm_add_epi16(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
    low += reinterpret_cast<Integers>(_mm256_cvtepu16_epi64(all));
    high += reinterpret_cast<Integers>(_mm256_cvtepu16_epi64(_mm_srli_si128(all, 8)));
  }

  // Counts into kGroups groups of tallies, none if it is 0.
  template <std::size_t kGroups, bool kWithIndices, bool kRightClosed, class T>
  void inVectors(T const* data, std::size_t begin, std::size_t end, double* counts, double* binIdx,
                 double noBin) const {
    constexpr std::size_t kSlots = std::max<std::size_t>(kGroups, 1);
    Integers low[kSlots] = {};
    Integers high[kSlots] = {};
    Integers const noBinBits = Integers{} + std::bit_cast<std::int64_t>(noBin);
    std::size_t i = begin;
    while (end - i >= kLanes) {
      std::size_t const vectors =
          kGroups == 0 ? (end - i) / kLanes : std::min(kMostVectorsPerRun, (end - i) / kLanes);
      Tallies tallies[kSlots] = {};
      for (std::size_t v = 0; v < vectors; ++v, i += kLanes) {
        Doubles const x = {static_cast<double>(data[i]), static_cast<double>(data[i + 1]),
                           static_cast<double>(data[i + 2]), static_cast<double>(data[i + 3])};
        Integers const inside = (x >= first_) & (x <= last_);
        Integers const bin = reachedInnerEdges<kRightClosed>(x);
        if constexpr (kWithIndices) {
          // A small whole number in the low bits of 2^52 gives that number plus 2^52.
          constexpr Integers kTwoTo52 = {0x4330'0000'0000'0000, 0x4330'0000'0000'0000, 0x4330'0000'0000'0000,
                                         0x4330'0000'0000'0000};
          Doubles const index = reinterpret_cast<Doubles>((bin + 1) | kTwoTo52) - 0x1p52;
          Integers const written = (reinterpret_cast<Integers>(index) & inside) | (noBinBits & ~inside);
          std::memcpy(binIdx + i, &written, sizeof written);
        }
        Integers const shift = (bin << 3) | ~inside;
        for (std::size_t g = 0; g < kGroups; ++g) {
          __m256i const place = reinterpret_cast<__m256i>(shift - static_cast<std::int64_t>(g * 64));
          tallies[g] += reinterpret_cast<Tallies>(_mm256_sllv_epi64(_mm256_set1_epi64x(1), place));
        }
      }
      for (std::size_t g = 0; g < kGroups; ++g) addTallies(tallies[g], low[g], high[g]);
    }
    std::uint64_t sums[kSlots * kTalliesPerLane];
    for (std::size_t g = 0; g < kSlots; ++g) {
      std::memcpy(sums + g * kTalliesPerLane, &low[g], sizeof low[g]);
      std::memcpy(sums + g * kTalliesPerLane + kLanes, &high[g], sizeof high[g]);
    }
    for (; i < end; ++i) {
      double const x = static_cast<double>(data[i]);
      bool const inside = (x >= first_) & (x <= last_);
      std::size_t bin = 0;
      for (std::size_t e = 0; e < innerEdges_; ++e) bin += kRightClosed ? x > inner_[e] : x >= inner_[e];
      if constexpr (kGroups > 0) sums[bin] += inside;
      if constexpr (kWithIndices) binIdx[i] = inside ? static_cast<double>(bin + 1) : noBin;
    }
    if constexpr (kGroups > 0) {
      for (std::size_t bin = 0; bin < static_cast<std::size_t>(nBins_); ++bin)
        counts[bin] += static_cast<double>(sums[bin]);
    }
  }
#endif

  double first_;
  double last_;
  std::int64_t nBins_;
  std::size_t innerEdges_;
  std::array<double, kMostInnerEdges> inner_;
};

}  // namespace binning
