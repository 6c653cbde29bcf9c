// The search of a group of queries in an ascending set, which ismember.cu and ismember_guided.cu share. Each
// file has a copy of its own; ismember_guided.cu takes from the other file only a set and its guide, as plain
// values.

#pragma once

#include "gpukernels/sorting/algorithms.hpp"

#include <thrust/binary_search.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {

// A long ascending set and its guide, by value: see SortedSet, SearchGuide.
struct GuidedSet {
  double const* entries;
  size_t size;
  double const* splitters;
  size_t numSplitters;
  double least, scale;
  unsigned const* starts;
  size_t numCells;
};

// The types whose sets can have a guide: any other is bool, or of one byte, whose long sets are read into a
// table.
#define VX_GUIDED_TYPES (double)(float)(int)(unsigned)(short)(unsigned short)

// Whether each query is a member of a set that has cells or splitters, and its location, queued on `stream`
// (in ismember_guided.cu).
template <class T>
cudaError_t locateGuided(cudaStream_t stream, GuidedSet const& set, size_t numQueries, T const* query,
                         double const* setLocations, bool* isMember, double* locations);

namespace {

template <class T>
struct ConvertedLess {
  VX_HOST_DEVICE bool operator()(double entry, T value) const { return device::narrowTo<T>(entry) < value; }
};

// The entries of an ascending set that are not NaN.
struct SortedSet {
  SortedSet(double const* values, size_t count)
      : entries(values), size(count - sorting::countNaNs(values, count)) {}
  SortedSet(double const* values, size_t count, size_t nans) : entries(values), size(count - nans) {}

  double const* entries;
  size_t size;
};

// A long ascending set cut into `count` even cells from its least to its greatest entry, once converted to
// T: `starts[c]` is the number of entries in the cells before c, and `starts[count]` the set's size. The cell
// of a value is a function that never decreases as the value grows, so every entry of an earlier cell is less
// than a value and no entry of a later cell is: its lower bound lies among the entries of its own cell. Empty
// where `count` is 0.
struct Cells {
  double least, scale;
  unsigned const* starts;
  size_t count;

  // A NaN takes cell 0, where its search, as any, finds no entry less than it.
  VX_HOST_DEVICE size_t of(double value) const {
    double const x = (value - least) * scale;
    return !(x >= 0) ? 0 : x < static_cast<double>(count - 1) ? static_cast<size_t>(x) : count - 1;
  }
};

// What a group's search of a long set starts from, besides the set: its cells, or else its splitters, or
// neither.
struct SearchGuide {
  SortedSet splitters;
  Cells cells;
};

SearchGuide const noGuide{{nullptr, 0, 0}, {0, 0, nullptr, 0}};

// A thread looks up this many queries in step where the set is large enough for that to pay.
constexpr size_t groupSize = 16, minGroupedSetSize = 3, fewEntries = 256, minQueriesInGroupsOfFew = 16384;

// Thrust gives a search a query more tasks than a group a thread; below this many queries, they cost more
// than the groups' extra steps.
constexpr size_t minQueriesAlone = 4096;

// A long set that many queries search is first checked to be ascending as the queries compare, and then
// searched by way of every splitStride-th entry. Below that size the steps of the grouped search stay in a
// core's cache; with fewer queries an entry the check costs more than it saves.
constexpr size_t splitStride = 16, minSplitSetSize = size_t{1} << 16, minQueriesPerEntryToSplit = 4;

// Such a set is rather cut into even cells, about entriesPerCell entries to a cell, where none holds more
// than maxCellEntries: then a value's cell, read from a table, leaves a search of a few steps, in place of
// some twenty.
constexpr size_t entriesPerCell = 2, maxCellEntries = 32;

// The least length of a search whose steps a group takes together, where they agree: a type of fewer than 32
// bits, to which each entry is narrowed through 32 bits, gains from sharing even the few steps of a short
// set (measured, sorted 16-bit queries in sets of 3 and 7 entries: 0.45 to 0.55 of the time of searching
// them all; for doubles the shared search costs more than it saves below 8 entries).
template <class T>
constexpr size_t minSharedLength = sizeof(T) < sizeof(int) ? 2 : 8;

// Threads in a block of groups: few, so that a call of a few thousand queries still spreads over many
// blocks.
constexpr size_t groupBlockSize = 32;

size_t groupCount(size_t numQueries, size_t size) { return numQueries / size + (numQueries % size != 0); }

// A group of queries that one thread looks up in step, so that their reads of the set overlap: one search
// alone is a chain of reads that each wait for the last. Each query takes the very steps of Thrust's
// sequential lower_bound, so that every answer is the one that a search of its own gives, whatever the set
// holds. The last group of a call may be part full; its empty places repeat its last query, and nothing is
// written for them.
template <class T, size_t Size>
struct QueryGroup {
  VX_HOST_DEVICE QueryGroup(size_t group, size_t numQueries)
      : first(group * Size), count(Size == 1 || numQueries - first >= Size ? Size : numQueries - first) {}

  // The place of query k of the group in its array.
  VX_HOST_DEVICE size_t at(size_t k) const { return Size == 1 ? first : first + (k < count ? k : count - 1); }

  // Finds, for each value, the first entry of the set that is not less than it once converted to T.
  VX_HOST_DEVICE void search(SortedSet const& set) {
    if constexpr (Size == 1) {
      // A query alone takes Thrust's own search, whose branches the processor guesses well where the steps of
      // one query after another follow a pattern.
      double const* const end = set.entries + set.size;
      lower[0] =
          thrust::lower_bound(thrust::seq, set.entries, end, value[0], ConvertedLess<T>()) - set.entries;
    } else {
      size_t length[Size];
      size_t const shared = walkTogether(set, 0, set.size, length);
      narrow(set, shared, length);
    }
  }

  // Takes the steps of the search that every value of the group takes alike, from the lower bound `low` and
  // the length `length`, and gives each value the lower bound and the length where they part, which it
  // returns. That spares the steps of queries that lie close together, as sorted ones do, and costs a
  // comparison or two for others. A step goes right for a value where the entry is less than it; so where it
  // goes one way for the least and the greatest value of the group, it goes that way for every value between
  // them.
  VX_HOST_DEVICE size_t walkTogether(SortedSet const& set, size_t low, size_t length, size_t* lengths) {
    ConvertedLess<T> const less;
    // Four values a third of the group apart that part at the first step spare the search for the least and
    // the greatest value, which would part there too: most groups of unsorted queries do. A search of fewer
    // than minSharedLength<T> entries has too few steps to share for that search to pay.
    double const* const first = set.entries + low + (length >> 1);
    bool const firstRight = length >= minSharedLength<T> && less(*first, value[0]);
    bool const parts = length < minSharedLength<T> || ((less(*first, value[Size / 3]) != firstRight) |
                                                       (less(*first, value[2 * Size / 3]) != firstRight) |
                                                       (less(*first, value[Size - 1]) != firstRight));
    T least = orderOf(value[0]), greatest = least;
    for (size_t k = 1; k < Size && !parts; ++k) {
      T const v = orderOf(value[k]);
      least = v < least ? v : least;
      greatest = greatest < v ? v : greatest;
    }
    while (!parts && length > 0) {
      size_t const half = length >> 1, middle = low + half;
      bool const right = less(set.entries[middle], greatest);
      if (less(set.entries[middle], least) != right) break;
      low = right ? middle + 1 : low;
      length = right ? length - half - 1 : half;
    }
    for (size_t k = 0; k < Size; ++k) {
      lower[k] = low;
      lengths[k] = length;
    }
    return length;
  }

  // A value whose steps are those of `value`: no entry is less than a NaN, nor than minus infinity.
  static VX_HOST_DEVICE T orderOf(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      return std::isnan(value) ? -std::numeric_limits<T>::infinity() : value;
    } else {
      return value;
    }
  }

  // The same for a set known to be ascending once converted to T, whose every splitStride-th entry is copied
  // to `splitters`: a search among the splitters, which lie close together in a core's cache, finds the
  // stretch between two of them that holds the answer, and a search of that stretch the answer. The stretch,
  // and that of `alongside` if it is not null, are asked for before the search reads them.
  VX_HOST_DEVICE void search(SortedSet const& set, SortedSet const& splitters, double const* alongside) {
    size_t length[Size];
    narrow(splitters, walkTogether(splitters, 0, splitters.size, length), length);
    // Splitter j - 1 is less than the value and splitter j is not, so the answer lies after the first and
    // not after the second; before splitter 0 there is nothing.
    for (size_t k = 0; k < Size; ++k) {
      size_t const j = lower[k];
      size_t const begin = j == 0 ? 0 : (j - 1) * splitStride + 1;
      size_t const end = j * splitStride < set.size ? j * splitStride : set.size;
      lower[k] = begin;
      length[k] = end - begin;
      if (begin < end) {
        device::prefetch(set.entries + begin);
        device::prefetch(set.entries + end - 1);
        if (alongside) {
          device::prefetch(alongside + begin);
          device::prefetch(alongside + end - 1);
        }
      }
    }
    narrow(set, splitStride - 1, length);
  }

  // The same by way of the set's cells: each value's search starts from the entries of its cell, whose
  // locations in `alongside`, if it is not null, are asked for before the search ends.
  VX_HOST_DEVICE void search(SortedSet const& set, Cells const& cells, double const* alongside) {
    size_t length[Size];
    size_t longest = 0;
    for (size_t k = 0; k < Size; ++k) {
      size_t const cell = cells.of(static_cast<double>(value[k]));
      lower[k] = cells.starts[cell];
      length[k] = cells.starts[cell + 1] - lower[k];
      longest = length[k] > longest ? length[k] : longest;
    }
    if (alongside) {
      for (size_t k = 0; k < Size; ++k) device::prefetch(alongside + lower[k]);
    }
    narrow(set, longest, length);
  }

  // Narrows the lengths from the lower bounds down to none, none of them longer than `longest`.
  VX_HOST_DEVICE void narrow(SortedSet const& set, size_t longest, size_t* length) {
    // Each step halves every length that is left, so as many steps as the longest has bits finish them all.
    for (size_t left = longest; left > 0; left >>= 1) {
      for (size_t k = 0; k < Size; ++k) {
        // Thrust's step in arithmetic, which has no branch to mispredict and which the compiler can lay out
        // across the group: the length left is the lower half, or above the middle, which is one shorter
        // where the length is even.
        size_t const len = length[k], low = lower[k], half = len >> 1;
        size_t const middle = low + half < set.size ? low + half : set.size - 1;
        size_t const above = (len != 0) & ConvertedLess<T>()(set.entries[middle], value[k]);
        lower[k] = low + (above ? half + 1 : 0);
        length[k] = half - (above & ~len & 1);
      }
    }
  }

  // Whether value k equals the entry at its lower bound, converted to T.
  VX_HOST_DEVICE bool found(SortedSet const& set, size_t k) const {
    return lower[k] != set.size && device::narrowTo<T>(set.entries[lower[k]]) == value[k];
  }

  size_t first, count;
  T value[Size];
  size_t lower[Size];
};

// Searches a group of queries, by way of the cells or the splitters if there are any.
template <class T, size_t Size>
VX_HOST_DEVICE void searchGroup(QueryGroup<T, Size>& queries, SortedSet const& set, SearchGuide const& guide,
                                double const* alongside = nullptr) {
  if constexpr (Size > 1) {
    if (guide.cells.count != 0) return queries.search(set, guide.cells, alongside);
    if (guide.splitters.size != 0) return queries.search(set, guide.splitters, alongside);
  }
  queries.search(set);
}

// A kernel of either launch of launchGroups: a thread's number is that of its group, or of its query alone.
// The arguments are the launch's own, not copies for each thread.
template <class Search>
struct GroupKernel {
  template <class... Args>
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Args const&... args) {
    if (it.isInside()) Search::run(it.index, args...);
  }
  template <class... Args>
  static VX_DEVICE void apply(cuda::Fixed1DBlockIterator const& it, Args const&... args) {
    if (it.isInside()) Search::run(it.threadIndex, args...);
  }
};

}  // namespace
}  // namespace gpuruntime
