// The bin table, and counting among few edges, against the plain search, for every pair of classes, at the
// values where they could part: the edges and their neighbours in the value's class, NaN, infinities, -0, and
// integers beyond 2^53.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/bin_table.hpp"
#include "extensions/binning/few_edges.hpp"

namespace {

using binning::BinTable;
using binning::fastBinaryBinSearch;
using binning::kNoBin;
using Exact = long double;  // holds every value of the ten classes

using Classes = std::tuple<double, float, signed char, unsigned char, short, unsigned short, int,
                           unsigned int, long long, unsigned long long>;

// The visitor gets a zero of each class as a tag, of which just the type matters; the comma fold
// visits them in the order of the tuple.
template <class Visitor>
void forEachClass(Visitor visit) {
  std::apply([&](auto... tag) { (visit(tag), ...); }, Classes{});
}

// Whether the class can stand for the value: an integer class only for a whole number in its range; a
// floating class rounds.
template <class T>
bool holds(Exact value) {
  // NaN and infinity are settled first, because NaN fails both range comparisons and an infinity
  // lies outside the finite limits even of a class that has one. After that signed char holds 127,
  // but neither 128 nor 2.5.
  if (std::isnan(value)) return std::numeric_limits<T>::has_quiet_NaN;
  if (std::isinf(value)) return std::numeric_limits<T>::has_infinity;
  return std::numeric_limits<T>::lowest() <= value && value <= std::numeric_limits<T>::max() &&
         (!std::numeric_limits<T>::is_integer || value == std::floor(value));
}

// Each of these values that the class holds, ascending.
template <class T>
std::vector<T> sortedIn(std::vector<Exact> const& values) {
  std::vector<T> result;
  for (Exact const value : values) {
    // The check must come before the cast, for converting a floating value to an integer class
    // that cannot hold it is undefined. NaN is dropped because it has no place in the order that
    // std::sort needs.
    if (holds<T>(value) && !std::isnan(value)) result.push_back(static_cast<T>(value));
  }
  std::sort(result.begin(), result.end());
  // Duplicates are removed after the cast, since rounding can make them: 2^53 and 2^53 + 1 are one
  // double. The result therefore ascends strictly.
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

// The edge sets: even, uneven, in clusters where conversions begin to round, repeated, infinite, and spanning
// more than the class can subtract.
template <class E>
std::vector<std::vector<E>> edgeSets() {
  std::vector<Exact> even, cubes, awkward;
  // Unsigned classes keep the part from 0 up: of the 13 even edges from -60 to 60 they hold the 7
  // from 0 to 60.
  for (int k = -6; k <= 6; ++k) even.push_back(10 * k);
  for (int k = -5; k <= 5; ++k) cubes.push_back(k * k * k);
  // The powers lie at the limits of the integer classes and around 2^24 and 2^53, beyond which
  // float and double skip whole numbers. The steps put edges on both sides of each power.
  for (int power : {0, 7, 8, 15, 16, 23, 24, 31, 32, 52, 53, 63, 64}) {
    for (int step = -3; step <= 4; ++step) {
      awkward.push_back(std::ldexp(Exact{1}, power) + step);
      awkward.push_back(-std::ldexp(Exact{1}, power) + step);
    }
  }
  constexpr Exact kInf = std::numeric_limits<Exact>::infinity();
  Exact const lowest = std::numeric_limits<E>::lowest();
  Exact const highest = std::numeric_limits<E>::max();
  // Each set must have at least two edges, since callers take size() - 1 as the number of bins.
  // For an unsigned class lowest and 0 merge, which still leaves {0, highest}. The sets with
  // repeated edges are written out because sortedIn would remove the repeats.
  std::vector<std::vector<E>> sets = {sortedIn<E>(even),
                                      sortedIn<E>(cubes),
                                      sortedIn<E>(awkward),
                                      sortedIn<E>({lowest, 0, highest}),
                                      sortedIn<E>({lowest, lowest + 1, highest - 1, highest}),
                                      {E{0}, E{1}, E{1}, E{1}, E{2}, E{3}, E{3}},
                                      {E{1}, E{1}},
                                      {E{0}, E{100}}};
  // Integer classes would lose the infinities and the fractions in sortedIn, and {-kInf, kInf}
  // would leave them no edge at all.
  if constexpr (std::numeric_limits<E>::has_infinity) {
    sets.push_back(sortedIn<E>({-kInf, -1, 0, 1, kInf}));
    sets.push_back(sortedIn<E>({-kInf, kInf}));
    sets.push_back(sortedIn<E>({0.5, 0.75, 1.25, 1e30}));
  }
  return sets;
}

// The values of T at and beside each edge, and those that no edge set shows.
template <class T, class E>
std::vector<T> valuesAround(std::vector<E> const& edges) {
  constexpr Exact kInf = std::numeric_limits<Exact>::infinity();
  constexpr Exact kBeyondDouble = Exact{1} * (std::uint64_t{1} << 53);
  // The list is made in Exact and filtered by sortedIn at the end, so a value that T cannot hold,
  // such as -1 for an unsigned class, simply drops out.
  std::vector<Exact> values = {0,
                               1,
                               -1,
                               kInf,
                               -kInf,
                               std::numeric_limits<T>::lowest(),
                               std::numeric_limits<T>::max(),
                               kBeyondDouble + 1,
                               kBeyondDouble + 3,
                               -kBeyondDouble - 1,
                               0x1p63L - 1,
                               0x1p63L + 1,
                               0x1p64L - 1};
  for (E const edge : edges) {
    Exact const exact = edge;
    if constexpr (std::numeric_limits<T>::is_integer) {
      // The floor lets whole numbers fall on both sides of a fractional edge: 0.75 gives -2 to 2.
      // An infinite edge gives infinities, which sortedIn drops for integer classes.
      for (int step = -2; step <= 2; ++step) values.push_back(std::floor(exact) + step);
    } else {
      // Both neighbours are needed because the edge may round on its way to T. The integer edge
      // 2^24 + 1 becomes 2^24 as a float, and the next float up is 2^24 + 2, so the values still
      // lie on both sides of the edge.
      T const near = static_cast<T>(exact);
      values.insert(values.end(), {near, std::nextafter(near, T(kInf)), std::nextafter(near, -T(kInf))});
    }
  }
  std::vector<T> result = sortedIn<T>(values);
  if constexpr (!std::numeric_limits<T>::is_integer) {
    // These are added after sortedIn, which would merge -0 with 0 and drop NaN. The values
    // returned are thus not sorted to the end.
    result.insert(result.end(),
                  {T(-0.0), std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::denorm_min()});
  }
  return result;
}

template <class T, class E>
void expectSameBins(std::vector<E> const& edges) {
  std::size_t const nBins = edges.size() - 1;
  BinTable<E> const table(edges.data(), nBins);
  std::vector<T> const values = valuesAround<T>(edges);
  for (bool const right : {false, true}) {
    std::vector<std::size_t> found(values.size());
    // forEach reports a value in no bin as nBins, whereas the search and binOf report kNoBin; the
    // lambda translates so that the three can be compared.
    table.forEach(values.data(), 0, values.size(), right,
                  [&](std::size_t i, std::size_t bin) { found[i] = bin == nBins ? kNoBin : bin; });
    // At most five mismatches are reported for each closed side, so that one broken edge set does
    // not flood the output.
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size() && mismatches < 5; ++i) {
      std::size_t const expected = fastBinaryBinSearch(values[i], edges.data(), nBins, E{0}, right);
      if (found[i] == expected && table.binOf(values[i], right) == expected) continue;
      ++mismatches;
      // The unary plus promotes the character classes to int, so that they print as numbers.
      ADD_FAILURE() << typeid(T).name() << " " << +values[i] << " among " << edges.size() << " "
                    << typeid(E).name() << " edges from " << +edges.front() << " to " << +edges.back()
                    << (right ? ", right-closed" : ", left-closed") << ": " << found[i] << " in place of "
                    << expected;
    }
  }
}

// The outer visit picks the class of the edges and the inner one that of the values, so mixed
// pairs such as float values among long long edges are compared too.
TEST(BinTable, FindsThePlainSearchsBinForEveryPairOfClasses) {
  forEachClass([]<class E>(E) {
    for (std::vector<E> const& edges : edgeSets<E>()) {
      forEachClass([&]<class T>(T) { expectSameBins<T>(edges); });
    }
  });
}

// Long runs of values, so that the cells of whole blocks are found at once, and of values outside the edges.
TEST(BinTable, FindsThePlainSearchsBinInLongRuns) {
  std::vector<double> edges(1001);
  for (std::size_t k = 0; k < edges.size(); ++k) edges[k] = std::pow(k / 1000.0, 3);
  BinTable<double> const table(edges.data(), 1000);
  std::vector<double> values;
  // Each even i from 0 to 2000 lands on an edge, as 2k / 2000 and k / 1000 are the same double,
  // and odd ones fall between two edges. So i = 500 is edge 250: bin 250 left-closed, 249
  // right-closed. The 1000 negative i lie below the edges and the 999 beyond 2000 above them.
  for (int i = -1000; i < 3000; ++i) values.push_back(std::pow(i / 2000.0, 3));
  for (bool const right : {false, true}) {
    std::vector<std::size_t> found(values.size());
    table.forEach(values.data(), 0, values.size(), right,
                  [&](std::size_t i, std::size_t bin) { found[i] = bin == 1000 ? kNoBin : bin; });
    for (std::size_t i = 0; i < values.size(); ++i) {
      ASSERT_EQ(found[i], fastBinaryBinSearch(values[i], edges.data(), 1000, 0.0, right)) << values[i];
    }
  }
}

// AddressSanitizer watches the reads.
TEST(BinTable, StaysInsideEdgesThatAreUnsortedOrNaN) {
  double const pool[] = {-INFINITY, 0, 1, 2, 3, 4, 5, INFINITY, NAN};
  std::vector<double> values(std::begin(pool), std::end(pool));
  for (int round = 0; round < 20'000; ++round) {
    std::size_t const nBins = 1 + round % 9;
    std::vector<double> edges(nBins + 1);
    // The index mixes round and k so that the edges come out of order: round 1 has 2 bins and
    // picks places 7, 4 and 3 of the pool, which are the edges infinity, 3, 2.
    for (std::size_t k = 0; k <= nBins; ++k)
      edges[k] = pool[(round * 7 + k * 5 + k * k * round) % std::size(pool)];
    BinTable<double> const table(edges.data(), nBins);
    // With such edges the bin itself is not compared. It must just not exceed nBins, the mark for
    // no bin, so that a caller with nBins + 1 places can index by it.
    table.forEach(values.data(), 0, values.size(), round % 2 == 0,
                  [&](std::size_t, std::size_t bin) { ASSERT_LE(bin, nBins); });
  }
}

}  // namespace

// Counting among few edges, against the plain search, for the classes that take that way. The edge sets with
// too many edges are cut down to their first and last ones, to an even and to an odd number of inner edges.
template <class T, class E>
void expectSameBinsByCounting(std::vector<E> const& edges) {
  std::size_t const nBins = edges.size() - 1;
  // The edges must pass this check before FewEdges is built from them; a failed assertion leaves
  // the function here.
  ASSERT_TRUE(binning::FewEdges::takes(edges.data(), nBins))
      << edges.size() << " " << typeid(E).name() << " edges";
  binning::FewEdges const few(edges.data(), nBins);
  std::vector<T> const values = valuesAround<T>(edges);
  for (bool const right : {false, true}) {
    // The filler differs from kNoBin, so a value that forEach passes over fails the comparison
    // instead of looking like one in no bin.
    std::vector<std::size_t> found(values.size(), kNoBin - 1);
    few.forEach(values.data(), 0, values.size(), right,
                [&](std::size_t i, std::size_t bin) { found[i] = bin == nBins ? kNoBin : bin; });
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(found[i], fastBinaryBinSearch(values[i], edges.data(), nBins, E{0}, right))
          << typeid(T).name() << " " << +values[i] << " among " << edges.size() << " " << typeid(E).name()
          << " edges from " << +edges.front() << " to " << +edges.back()
          << (right ? ", right-closed" : ", left-closed");
    }
  }
}

// Counting and writing bins four values at a time, against the same edges one value at a time: ranges that
// start and end at every offset from the vectors' bounds, and a run in one bin long enough to fill each
// lane's tallies of a byte many times over.
template <class T, class E>
void expectSameBinsInVectors(std::vector<E> const& edges) {
  if constexpr (binning::FewEdges::kInVectors) {
    std::size_t const nBins = edges.size() - 1;
    binning::FewEdges const few(edges.data(), nBins);
    std::vector<T> values = valuesAround<T>(edges);
    // The run of 1100 equal values gives each of four lanes 275 of them, more than the 255 that a
    // byte can count. It starts at index 3, off a multiple of four.
    values.insert(values.begin() + 3, 1100, values[values.size() / 2]);
    std::size_t const size = values.size();
    // Bins are written from 1 up, and no bin as NaN or 0, so -1 can only mean an element that was
    // not written.
    constexpr double kUnwritten = -1;
    // The sign bit sets this NaN apart from the usual quiet one, so the bytewise comparison below
    // shows whether the very value passed in was written.
    constexpr double kNoBinOutput = -std::numeric_limits<double>::quiet_NaN();
    for (bool const right : {false, true}) {
      std::vector<std::size_t> bins(size);
      // The bins one value at a time serve as the reference here; expectSameBinsByCounting holds
      // them against the plain search. A value in no bin stays nBins.
      few.forEach(values.data(), 0, size, right, [&](std::size_t i, std::size_t bin) { bins[i] = bin; });
      for (auto const& [begin, end] : {std::pair<std::size_t, std::size_t>{0, size},
                                       {1, size - 1},
                                       {2, size - 2},
                                       {3, size - 3},
                                       {5, 12},
                                       {6, 6}}) {
        // Counts start at 1 rather than 0 to show that countLeftClosed adds to what the caller's
        // array holds.
        std::vector<double> expectedCounts(nBins, 1);
        std::vector<double> expectedBins(size, kUnwritten);
        for (std::size_t i = begin; i < end; ++i) {
          if (bins[i] < nBins) expectedCounts[bins[i]] += 1;
          expectedBins[i] = bins[i] < nBins ? static_cast<double>(bins[i] + 1) : kNoBinOutput;
        }
        std::vector<double> written(size, kUnwritten);
        few.writeBins(values.data(), begin, end, right, kNoBinOutput, written.data());
        // All of the array is compared, not just [begin, end), so a write outside the range shows
        // up. For the empty range {6, 6} nothing may change. Bytes are compared because NaN equals
        // nothing, itself included.
        EXPECT_EQ(0, std::memcmp(written.data(), expectedBins.data(), size * sizeof(double)))
            << typeid(T).name() << " among " << edges.size() << " " << typeid(E).name() << " edges from "
            << +edges.front() << ", [" << begin << ", " << end << ")" << (right ? ", right-closed" : "");
        // The rest tests countLeftClosed, which has no right-closed form.
        if (right) continue;

        // countLeftClosed writes 0 for a value in no bin, where writeBins wrote the NaN it was
        // given. With no NaN left, the vectors can be compared with ==.
        for (double& bin : expectedBins) {
          if (std::isnan(bin)) bin = 0;
        }
        for (bool const withBins : {false, true}) {
          std::vector<double> counts(nBins, 1);
          // The bins left by the previous call are wiped, or they would hide elements that this
          // call fails to write.
          std::fill(written.begin(), written.end(), kUnwritten);
          few.countLeftClosed(values.data(), begin, end, counts.data(), withBins ? written.data() : nullptr);
          EXPECT_EQ(counts, expectedCounts)
              << typeid(T).name() << " among " << edges.size() << " " << typeid(E).name() << " edges from "
              << +edges.front() << ", [" << begin << ", " << end << ")";
          if (withBins) {
            EXPECT_EQ(written, expectedBins);
          }
        }
      }
    }
  }
}

TEST(FewEdges, FindsThePlainSearchsBinForTheClassesThatDoublesHold) {
  constexpr std::size_t kMostEdges = binning::FewEdges::kMostInnerEdges + 2;
  forEachClass([]<class E>(E) {
    if constexpr (binning::FewEdges::kTakes<E>) {
      for (std::vector<E> const& all : edgeSets<E>()) {
        // Both limits matter for sets that are too long: with 18 the first 9 and last 9 edges
        // stay, with 17 the first 8 and last 9. The order is kept, so the edges still ascend.
        for (std::size_t const most : {kMostEdges, kMostEdges - 1}) {
          std::vector<E> edges = all;
          if (edges.size() > most) {
            edges.assign(all.begin(), all.begin() + most / 2);
            edges.insert(edges.end(), all.end() - (most + 1) / 2, all.end());
          }
          forEachClass([&]<class T>(T) {
            if constexpr (binning::FewEdges::kTakes<T>) {
              expectSameBinsByCounting<T>(edges);
              expectSameBinsInVectors<T>(edges);
            }
          });
        }
      }
    }
  });
}

TEST(FewEdges, LeavesToTheOtherWaysEdgesThatAreNotAscendingOrTooMany) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // NaN stands first, in the middle and last, since a check of neighbours could miss it at one
  // end. The 19 equal edges fail by their number alone, as the 18 equal ones below are taken.
  std::vector<std::vector<double>> const declined = {{0, 2, 1}, {1, 0},    {0, kNaN, 1},
                                                     {kNaN, 1}, {0, kNaN}, std::vector<double>(19, 1.0)};
  for (std::vector<double> const& edges : declined) {
    EXPECT_FALSE(binning::FewEdges::takes(edges.data(), edges.size() - 1)) << edges.size() << " edges";
  }
  std::vector<double> const most(18, 1.0);
  EXPECT_TRUE(binning::FewEdges::takes(most.data(), most.size() - 1));
  // These two edges ascend and are few; it is their class that is declined, for a double cannot
  // hold every long long.
  std::vector<long long> const wide = {0, 1};
  EXPECT_FALSE(binning::FewEdges::takes(wide.data(), 1));
}
