// Each query element is looked up with the steps of Thrust's sequential binary search, alone or in a group of
// them to a thread, in a long ascending set from its splitters or from the even cell of its value, or, for a
// type of one byte, each value it can hold once, into a table that the queries read, or, in a short set, by
// counting the entries less than it, which in a set that does not ascend are bounds taken from its entries:
// by what pays for the call.

#include "gpukernels/indexing/ismember.hpp"
#include "gpukernels/indexing/ismember_search.hpp"

#include "gpukernels/sorting/algorithms.hpp"

#include <thrust/binary_search.h>
#include <thrust/for_each.h>
#include <thrust/iterator/counting_iterator.h>
#include <thrust/logical.h>
#include <thrust/transform_reduce.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {
namespace {

// Groups pay where a search takes a few steps, unless the processor guesses their way: the steps of a logical
// query follow one of two paths, whatever the set. Where a search takes fewer than eight steps and each query
// also writes a location, a call of fewer than minQueriesInGroupsOfFew queries does not repay them (measured
// on the CPU device, sets of 3 to 255 entries, 100 to 16,383 queries: groups take 1.1 to 1.3 times as long as
// a thread a query; without locations they take 0.6 to 1.0 times).
template <class T>
bool searchesInGroups(SortedSet const& set, size_t numQueries, bool locates) {
  return !std::is_same_v<T, bool> && set.size >= minGroupedSetSize &&
         (!locates || set.size >= fewEntries || numQueries >= minQueriesInGroupsOfFew);
}

// A type of one byte holds so few values that, for a call with many more queries, a search of each value,
// into a table that every query then reads, costs less than any search a query. It takes the place of both
// the groups and the search alone: the queries of one byte are where those two lose most to each other
// (measured, 2*10^5 8-bit queries, sets of 3 to 200 entries: groups take 0.66-1.0 of the time of the
// search alone where half the queries lie above the set and its branches are foreseen, and 1.1-1.6 where
// they spread over it). Each value takes Thrust's own search, so that every answer is the one that a search
// of its own gives. Types of two bytes would need 65536 searches; their groups pay already.
template <class T>
constexpr size_t valueCount = std::is_same_v<T, bool> ? 2
                              : sizeof(T) == 1        ? 256
                                                      : 0;

// The table's searches, its memory and its second launch cost about what searching this many queries in
// groups does: for 256 values about 3 microseconds on the CPU device.
constexpr size_t minQueriesForTable = 256;

template <class T>
bool searchesValues(size_t numQueries) {
  return valueCount<T> != 0 && numQueries >= minQueriesForTable;
}

// The place in the table of a value of one byte, and the value at a place.
template <class T>
VX_HOST_DEVICE size_t tablePlace(T value) {
  return static_cast<unsigned char>(value);
}
template <class T>
VX_HOST_DEVICE T tableValue(size_t place) {
  if constexpr (std::is_same_v<T, bool>) {
    return place != 0;
  } else {
    return static_cast<T>(static_cast<unsigned char>(place));
  }
}

// A set of at most this many entries is read to the host once a call, where its NaNs are counted, and where
// it is checked to ascend once converted to T. If it does, no query searches it: a query's lower bound is
// the number of entries less than it, since Thrust's search ends at the first entry that is not less than
// the value, and every entry before that one is less and none after it. A group of queries counts that
// without a branch and whatever their order, where a search of a few steps is either guessed well or
// mispredicted at every step (measured on the CPU device, 10^6 queries: in sets of 3 to 7 entries, sorted
// queries take 0.5 to 0.9 of the time of the grouped search, random ones 0.2 to 0.4). Counting takes as many
// comparisons as the set has entries; at 32 entries, random doubles still take 0.7 of the time of the search.
constexpr size_t maxCountedSetSize = 32;

// A set of one or two entries takes a search of one or two steps, which costs less than its copy to the host
// (measured, a few queries: 0.8 to 0.95 of the time that counting takes there).
constexpr size_t minCountedSetSize = 3;

// Types of one byte are answered from their table, for any count of queries that a count would pay for.
template <class T>
constexpr bool countsLowerBounds = valueCount<T> == 0;

// A group first checks whether its values share a lower bound where counting it for each would take at
// least this many comparisons of vectors on the CPU device: 4 entries for 8-byte types, 8 for 4-byte and 16
// for 2-byte ones (measured, one core, 10^6 queries: the check adds 0.35 to 0.4 to the time of counting
// random doubles, and halves that of sorted ones; without it, sorted queries took up to 1.35 times as long as
// the grouped search in sets of 32 entries, and 1.15 in sets of 15 int32 entries).
constexpr size_t minCountsToShare = 16;

// The entries of a short set converted to T, ascending.
template <class T>
struct CountedSet {
  T entries[maxCountedSetSize];
  unsigned size;
};

// A short set that does not ascend once converted to T: its entries so converted, in the set's own order, and
// `bounds`, an ascending set in which counting the entries less than a value gives the lower bound that
// Thrust's search of `entries` does. Whether a value is a member is then told by the entry at its lower
// bound, as a search tells it.
template <class T>
struct UnorderedSet {
  CountedSet<T> bounds;
  T entries[maxCountedSetSize];
};

// An unsigned integer as wide as T, in which a group counts entries: a comparison of vectors of T gives a
// lane of that width.
template <class T>
using Tally = std::conditional_t<sizeof(T) == 8, unsigned long long,
                                 std::conditional_t<sizeof(T) == 4, unsigned, unsigned short>>;

// The values counted at once: on the CPU device, those that fill a vector register of 32 bytes, whose
// tallies then stay in registers. A GPU's thread takes them one by one in any case.
template <class T, size_t Size>
constexpr size_t countedLanes = 32 / sizeof(T) < Size ? 32 / sizeof(T) : Size;

// Counts, for each of `Lanes` values, the entries of the set equal to it: it is a member where one is. If
// `Locates`, also the entries less than it, which is its lower bound, where the first of the equal ones is;
// and if not `Finds`, only those.
template <class T, size_t Lanes, bool Locates, bool Finds = true>
VX_HOST_DEVICE void tally(CountedSet<T> const& set, T const* value, size_t* lower, bool* member) {
  Tally<T> less[Lanes] = {}, equal[Lanes] = {};
  for (unsigned j = 0; j < set.size; ++j) {
    T const entry = set.entries[j];
    for (size_t k = 0; k < Lanes; ++k) {
      if constexpr (Locates) less[k] += entry < value[k];
      if constexpr (Finds) equal[k] += entry == value[k];
    }
  }
  for (size_t k = 0; k < Lanes; ++k) {
    lower[k] = less[k];
    member[k] = equal[k] != 0;
  }
}

// A group of queries whose lower bounds are counted in a CountedSet. Its last group may be part full, as
// those of QueryGroup are.
template <class T, size_t Size>
struct CountedGroup : QueryGroup<T, Size> {
  using QueryGroup<T, Size>::QueryGroup;

  // Reads the values; those of a full group, as most are, with no test of their places.
  VX_HOST_DEVICE void read(T const* query) {
    if (this->count == Size) {
      for (size_t k = 0; k < Size; ++k) this->value[k] = device::load(query + this->first + k);
    } else {
      for (size_t k = 0; k < Size; ++k) this->value[k] = device::load(query + this->at(k));
    }
  }

  // Calls f(k) for each query k of the group, in a loop of constant length for a full group.
  template <class F>
  VX_HOST_DEVICE void forEach(F f) const {
    if (this->count == Size) {
      for (size_t k = 0; k < Size; ++k) f(k);
    } else {
      for (size_t k = 0; k < this->count; ++k) f(k);
    }
  }

  template <bool Locates = true, bool Finds = true>
  VX_HOST_DEVICE void tally(CountedSet<T> const& set) {
    constexpr size_t lanes = countedLanes<T, Size>;
    if (set.size * (Size / lanes) < minCountsToShare || !shareLowerBound(set)) {
      for (size_t first = 0; first < Size; first += lanes) {
        gpuruntime::tally<T, lanes, Locates, Finds>(set, this->value + first, this->lower + first,
                                                    member + first);
      }
    }
  }

  // Where every value of the group has the lower bound of the first, only the entry there can equal one:
  // so for most groups of sorted queries, which then take one count and two comparisons a value. A value
  // has the lower bound `first` where the entry before it is less than the value and the entry there is
  // not. Gives the answers if so.
  VX_HOST_DEVICE bool shareLowerBound(CountedSet<T> const& set) {
    Tally<T> first = 0;
    for (unsigned j = 0; j < set.size; ++j) first += set.entries[j] < this->value[0];
    bool const atStart = first == 0, atEnd = first == set.size;
    T const before = set.entries[atStart ? 0 : first - 1], entry = set.entries[atEnd ? 0 : first];
    Tally<T> parted = 0;
    for (size_t k = 0; k < Size; ++k) {
      T const v = this->value[k];
      parted += !((atStart | (before < v)) & (atEnd | !(entry < v)));
    }
    if (parted != 0) return false;
    for (size_t k = 0; k < Size; ++k) {
      this->lower[k] = first;
      member[k] = !atEnd & (entry == this->value[k]);
    }
    return true;
  }

  // The lower bounds of the values in a short set that does not ascend, counted in its bounds, and whether
  // each value equals the entry there.
  VX_HOST_DEVICE void tally(UnorderedSet<T> const& set) {
    unsigned const size = set.bounds.size;
    // Where the group's values share a lower bound, as sorted ones mostly do, they share its entry too, which
    // spares a count of each and a gather of an entry a value.
    if (shareLowerBound(set.bounds)) {
      size_t const first = this->lower[0];
      T const entry = set.entries[first != size ? first : 0];
      for (size_t k = 0; k < Size; ++k) member[k] = (first != size) & (entry == this->value[k]);
      return;
    }
    tally<true, false>(set.bounds);
    for (size_t k = 0; k < Size; ++k) {
      size_t const low = this->lower[k];
      member[k] = (low != size) & (set.entries[low != size ? low : 0] == this->value[k]);
    }
  }

  bool member[Size];
};

// Gives the entries from `first` on, `length` of them, of an unordered set their bounds, where the values
// whose search reaches them are those greater than `least` and not greater than `greatest`. Thrust's search
// takes the same steps through any set of a length; the entry at a step sends a value right where it is less
// than the value. Within that range, an entry at or below `least` sends every value right, as `least` does,
// and one at or above `greatest`, or NaN, none, as `greatest` does: so each entry, held within its range,
// sends every value that reaches it the same way. Values that go left are at most the bound there, and those
// that go right greater than it, so the bounds ascend in the order of the entries, and the search of them
// takes every value along its path in the set. In an ascending set, that search ends after the entries less
// than the value. Each bound is a value of T, or for a floating T an infinity.
template <class T>
void takeBounds(UnorderedSet<T>& set, size_t first, size_t length, double least, double greatest) {
  if (length == 0) return;
  size_t const middle = first + length / 2;
  double const entry = set.entries[middle];
  double const bound = std::isnan(entry)  ? greatest
                       : entry < least    ? least
                       : entry > greatest ? greatest
                                          : entry;
  set.bounds.entries[middle] = static_cast<T>(bound);
  takeBounds(set, first, length / 2, least, bound);
  takeBounds(set, middle + 1, length - length / 2 - 1, bound, greatest);
}

// Reads a set of minCountedSetSize to maxCountedSetSize entries to the host, and gives the entries that are
// searched, as SortedSet does, and in `counted` those converted to T if they are at least minCountedSetSize
// and ascend so, or else none; where they are that many and do not ascend, `unordered` holds them instead,
// or else none. False where the set cannot be read; the device's error state then tells why.
template <class T>
bool readShortSet(cudaStream_t stream, double const* values, size_t count, SortedSet& set,
                  CountedSet<T>& counted, UnorderedSet<T>& unordered) {
  double entries[maxCountedSetSize];
  // On the call's stream, after whatever wrote the set there.
  if (cudaMemcpyAsync(entries, values, count * sizeof(double), cudaMemcpyDeviceToHost, stream) !=
          cudaSuccess ||
      cudaStreamSynchronize(stream) != cudaSuccess)
    return false;
  size_t nans = 0;
  for (size_t i = 0; i < count; ++i) nans += std::isnan(entries[i]);
  set = SortedSet(values, count, nans);
  counted.size = 0;
  unordered.bounds.size = 0;
  if (set.size < minCountedSetSize) return true;
  bool ascends = true;
  for (size_t i = 0; i < set.size; ++i) {
    counted.entries[i] = device::narrowTo<T>(entries[i]);
    // As OutOfOrder: a NaN of T is in order nowhere.
    ascends &= i == 0 || counted.entries[i - 1] <= counted.entries[i];
  }
  if (ascends) {
    counted.size = static_cast<unsigned>(set.size);
  } else {
    for (size_t i = 0; i < set.size; ++i) unordered.entries[i] = counted.entries[i];
    unordered.bounds.size = static_cast<unsigned>(set.size);
    double const infinity = std::numeric_limits<double>::infinity();
    takeBounds(unordered, 0, set.size, -infinity, infinity);
  }
  return true;
}

// Writes, for each value, the position of its first match in the set, or the set's size.
template <class T>
struct FillTableKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, SortedSet set, size_t* table) {
    if (!it.isInside()) return;
    QueryGroup<T, 1> value(0, 1);
    value.value[0] = tableValue<T>(it.index);
    value.search(set);
    table[it.index] = value.found(set, 0) ? value.lower[0] : set.size;
  }
};

// Each query reads its value's place in the table; `locations` may be null.
template <class T>
struct ReadTableKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T const* query, size_t const* table,
                              size_t setSize, double const* setLocations, bool* isMember, double* locations) {
    if (!it.isInside()) return;
    size_t const position = table[tablePlace(device::load(query + it.index))];
    isMember[it.index] = position != setSize;
    if (locations) locations[it.index] = position != setSize ? setLocations[position] : 0;
  }
};

// Searches each value of T once and gives each query its answer from the table.
template <class T>
void searchValues(cudaStream_t stream, T const* query, size_t numQueries, SortedSet const& set,
                  double const* setLocations, bool* isMember, double* locations) {
  auto const table = sorting::temporary<size_t>(valueCount<T>, stream);
  cudaError_t const status =
      elementwise::launchWithDeviceFunctor<FillTableKernel<T>>(stream, valueCount<T>, set, table.get());
  if (status != cudaSuccess) return;
  elementwise::launchWithDeviceFunctor<ReadTableKernel<T>>(stream, numQueries, query, table.get(), set.size,
                                                           setLocations, isMember, locations);
}

// Whether an entry is greater than the next once both are converted to T, or either is NaN then.
template <class T>
struct OutOfOrder {
  double const* entries;

  VX_HOST_DEVICE bool operator()(size_t i) const {
    return !(device::narrowTo<T>(entries[i]) <= device::narrowTo<T>(entries[i + 1]));
  }
};

struct TakeSplittersKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double const* entries, double* splitters) {
    if (!it.isInside()) return;
    splitters[it.index] = entries[it.index * splitStride];
  }
};

// The cell of entry i of a set, converted to T.
template <class T>
VX_HOST_DEVICE size_t cellOfEntry(SortedSet const& set, Cells const& cells, size_t i) {
  return cells.of(static_cast<double>(device::narrowTo<T>(set.entries[i])));
}

// What a pass over a long set tells of entry i: whether it is out of order with the next, and, where the set
// has cells, whether it shares a cell with the entry maxCellEntries after it, which is then more crowded than
// a short search takes.
constexpr unsigned outOfOrder = 1, crowded = 2;

template <class T>
struct CheckEntry {
  SortedSet set;
  Cells cells;

  VX_HOST_DEVICE unsigned operator()(size_t i) const {
    bool const crowds = cells.count != 0 && i + maxCellEntries < set.size &&
                        cellOfEntry<T>(set, cells, i) == cellOfEntry<T>(set, cells, i + maxCellEntries);
    return (OutOfOrder<T>{set.entries}(i) ? outOfOrder : 0) | (crowds ? crowded : 0);
  }
};

struct BitOr {
  VX_HOST_DEVICE unsigned operator()(unsigned a, unsigned b) const { return a | b; }
};

// Thread i gives the cells after that of entry i - 1, up to its own, their start: i. The thread after the
// last entry gives it to the cells after that entry's, and to the end.
template <class T>
struct FillCellsKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, SortedSet set, Cells cells,
                              unsigned* starts) {
    if (!it.isInside()) return;
    size_t const i = it.index;
    size_t const from = i == 0 ? 0 : cellOfEntry<T>(set, cells, i - 1) + 1;
    size_t const to = i == set.size ? cells.count : cellOfEntry<T>(set, cells, i);
    for (size_t cell = from; cell <= to; ++cell) starts[cell] = static_cast<unsigned>(i);
  }
};

// A guide for the searches of a set that is long enough, and that so many queries search, if it is
// ascending once converted to T, so that any search gives the first position that is not less than a value:
// its cells, where its entries spread so evenly over them that none holds more than maxCellEntries, or else
// every splitStride-th entry. Otherwise none, and each query takes every step of its own search.
template <class T>
class SetGuide {
 public:
  SetGuide(cudaStream_t stream, SortedSet const& set, size_t numQueries) {
    if (set.size < minSplitSetSize || numQueries / minQueriesPerEntryToSplit < set.size) return;
    Cells const cells = evenCells(stream, set);
    // One pass checks both the order and the crowding.
    thrust::counting_iterator<size_t> const first(0);
    unsigned const found = thrust::transform_reduce(device::thrustPolicy(), first, first + set.size - 1,
                                                    CheckEntry<T>{set, cells}, 0u, BitOr());
    if ((found & outOfOrder) != 0) return;
    if (cells.count != 0 && (found & crowded) == 0 && fillCells(stream, set, cells)) return;
    size_t const count = groupCount(set.size, splitStride);
    memory_ = sorting::temporary<double>(count, stream);
    if (elementwise::launchWithDeviceFunctor<TakeSplittersKernel>(stream, count, set.entries,
                                                                  memory_.get()) == cudaSuccess) {
      guide_.splitters = SortedSet(memory_.get(), count, 0);
    }
  }

  // Empty where there is none.
  SearchGuide const& get() const { return guide_; }

 private:
  // Even cells from the set's first entry to its last, without their starts; none where the set's positions
  // do not fit in the table, its span is not finite, its quarters lie far from even, or its entries cannot be
  // read. The quarters spare a pass that checks the crowding of cells in most sets that crowd.
  static Cells evenCells(cudaStream_t stream, SortedSet const& set) {
    Cells const none{0, 0, nullptr, 0};
    if (set.size >= std::numeric_limits<unsigned>::max()) return none;
    constexpr size_t quarters = 4;
    double entries[quarters + 1];
    for (size_t q = 0; q <= quarters; ++q) {
      size_t const at = q == quarters ? set.size - 1 : q * (set.size / quarters);
      if (cudaMemcpyAsync(entries + q, set.entries + at, sizeof(double), cudaMemcpyDeviceToHost, stream) !=
          cudaSuccess)
        return none;
    }
    if (cudaStreamSynchronize(stream) != cudaSuccess) return none;
    double const least = static_cast<double>(device::narrowTo<T>(entries[0]));
    double const greatest = static_cast<double>(device::narrowTo<T>(entries[quarters]));
    double const span = greatest - least;
    // An infinite entry, or a span too wide for a double, leaves no even cells. Integers need no more cells
    // than they have values in the span, each then in a cell of its own, and a smaller table stays closer.
    if (!(greatest > least) || !std::isfinite(span)) return none;
    size_t count = set.size / entriesPerCell;
    if (std::is_integral_v<T> && span + 1 < static_cast<double>(count)) count = static_cast<size_t>(span) + 1;
    double const scale = static_cast<double>(count) / span;
    if (!std::isfinite(scale) || !(scale > 0)) return none;
    for (size_t q = 1; q < quarters; ++q) {
      double const even = least + span * static_cast<double>(q) / quarters;
      if (!(std::abs(static_cast<double>(device::narrowTo<T>(entries[q])) - even) <= span / 8)) return none;
    }
    return {least, scale, nullptr, count};
  }

  // Fills the table of where each cell's entries begin; false if it cannot.
  bool fillCells(cudaStream_t stream, SortedSet const& set, Cells cells) {
    starts_ = sorting::temporary<unsigned>(cells.count + 1, stream);
    if (elementwise::launchWithDeviceFunctor<FillCellsKernel<T>>(stream, set.size + 1, set, cells,
                                                                 starts_.get()) != cudaSuccess)
      return false;
    cells.starts = starts_.get();
    guide_.cells = cells;
    return true;
  }

  device::Buffer<double> memory_{nullptr, {}};
  device::Buffer<unsigned> starts_{nullptr, {}};
  SearchGuide guide_ = noGuide;
};

// Launches Kernel<groupSize> over the groups of the queries, in small blocks, or else Kernel<1> over the
// queries, a thread to each.
template <template <size_t> class Kernel, class... Args>
cudaError_t launchGroups(cudaStream_t stream, bool grouped, size_t numQueries, Args... args) {
  if (grouped) {
    return fixed1dblock::launchWithDeviceFunctor<Kernel<groupSize>>(stream, groupCount(numQueries, groupSize),
                                                                    groupBlockSize, numQueries, args...);
  }
  return elementwise::launchWithDeviceFunctor<Kernel<1>>(stream, numQueries, numQueries, args...);
}

template <class T, size_t Size>
struct ContainsGroup {
  SortedSet set;
  SearchGuide guide;
  T const* query;
  bool* isMember;
  size_t numQueries;

  VX_HOST_DEVICE void operator()(size_t group) const {
    QueryGroup<T, Size> queries(group, numQueries);
    for (size_t k = 0; k < Size; ++k) queries.value[k] = device::load(query + queries.at(k));
    searchGroup(queries, set, guide);
    for (size_t k = 0; k < queries.count; ++k) isMember[queries.first + k] = queries.found(set, k);
  }
};

// A thread to a group of queries, or to each query alone.
template <class T>
struct FindLocBKernel {
  template <size_t Size>
  struct Kernel : GroupKernel<Kernel<Size>> {
    static VX_DEVICE void run(size_t group, size_t numQueries, T const* query, SortedSet set,
                              SearchGuide guide, double const* setLocations, bool* isMember,
                              double* locations) {
      QueryGroup<T, Size> queries(group, numQueries);
      for (size_t k = 0; k < Size; ++k) queries.value[k] = device::load(query + queries.at(k));
      searchGroup(queries, set, guide, setLocations);
      for (size_t k = 0; k < queries.count; ++k) {
        bool const member = queries.found(set, k);
        isMember[queries.first + k] = member;
        locations[queries.first + k] = member ? setLocations[queries.lower[k]] : 0;
      }
    }

    // The same in a short set whose lower bounds are counted: a CountedSet, or an UnorderedSet.
    template <class Counted>
    static VX_DEVICE void run(size_t group, size_t numQueries, T const* query, Counted const& set,
                              double const* setLocations, bool* isMember, double* locations) {
      CountedGroup<T, Size> queries(group, numQueries);
      queries.read(query);
      queries.tally(set);
      queries.forEach([&](size_t k) {
        // Without a branch, which members as many as not would mispredict: a query that is none reads the
        // location of entry 0, and keeps none of its bits.
        bool const member = queries.member[k];
        size_t const kept = size_t{0} - member;
        double const location = setLocations[queries.lower[k] & kept];
        isMember[queries.first + k] = member;
        locations[queries.first + k] = device::bitCast<double>(device::bitCast<size_t>(location) & kept);
      });
    }
  };
};

// A thread to a group of queries whose lower bounds are counted, without locations. Unlike the searches of
// IsMember1Arg, which Thrust spreads, it is launched in blocks: a call's few queries then cost no copies of
// the set for Thrust's tasks.
template <class T>
struct ContainsCountedKernel {
  template <size_t Size>
  struct Kernel : GroupKernel<Kernel<Size>> {
    static VX_DEVICE void run(size_t group, size_t numQueries, T const* query, CountedSet<T> const& set,
                              bool* isMember) {
      CountedGroup<T, Size> queries(group, numQueries);
      queries.read(query);
      queries.template tally<false>(set);
      queries.forEach([&](size_t k) { isMember[queries.first + k] = queries.member[k]; });
    }

    // In a short set that does not ascend, the lower bounds are counted in its bounds, and the entry there
    // tells.
    static VX_DEVICE void run(size_t group, size_t numQueries, T const* query, UnorderedSet<T> const& set,
                              bool* isMember) {
      CountedGroup<T, Size> queries(group, numQueries);
      queries.read(query);
      queries.tally(set);
      queries.forEach([&](size_t k) { isMember[queries.first + k] = queries.member[k]; });
    }
  };
};

// Every NaN loses its sign, so that all of them sort last. That is done on its bits, since a GPU does not
// define the sign of a NaN that it computes.
struct StripOutRealKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double* reals, size_t* permutation,
                              double2 const* set) {
    if (!it.isInside()) return;
    double const real = set[it.index].x;
    sorting::RadixKey const dropped = std::isnan(real) ? sorting::signBit : 0;
    reals[it.index] = device::bitCast<double>(device::bitCast<sorting::RadixKey>(real) & ~dropped);
    permutation[it.index] = it.index;
  }
};

// Compares imaginary parts among the entries from each query's lower bound on whose real part matches.
// `locations` may be null. In a short set, every such entry is compared, without a branch, so that the
// loop ends where the real parts tell, which sorted queries foresee, and not where the first imaginary part
// matches; a long one may hold many entries of one real part, and stops at the first match.
template <bool Short, class Group>
VX_DEVICE void matchImaginaryParts(Group const& queries, double2 const* query, double2 const* set,
                                   SortedSet const& reals, size_t const* permutation, bool* isMember,
                                   double* locations) {
  for (size_t k = 0; k < queries.count; ++k) {
    double2 const z = query[queries.first + k];
    size_t location = 0;
    for (size_t q = queries.lower[k]; (Short || location == 0) && q < reals.size && reals.entries[q] == z.x;
         ++q) {
      size_t const at = permutation[q];
      if constexpr (Short) {
        location += ((location == 0) & (set[at].y == z.y)) * (at + 1);
      } else if (set[at].y == z.y) {
        location = at + 1;
      }
    }
    isMember[queries.first + k] = location != 0;
    if (locations) locations[queries.first + k] = static_cast<double>(location);
  }
}

// Searches the sorted real parts for a group of queries, or counts the lower bounds of their real parts,
// then compares imaginary parts.
template <size_t Size>
struct SearchKernel : GroupKernel<SearchKernel<Size>> {
  static VX_DEVICE void run(size_t group, size_t numQueries, double2 const* query, double2 const* set,
                            SortedSet reals, size_t const* permutation, bool* isMember, double* locations) {
    QueryGroup<double, Size> queries(group, numQueries);
    for (size_t k = 0; k < Size; ++k) queries.value[k] = query[queries.at(k)].x;
    queries.search(reals);
    matchImaginaryParts<false>(queries, query, set, reals, permutation, isMember, locations);
  }

  static VX_DEVICE void run(size_t group, size_t numQueries, double2 const* query, double2 const* set,
                            SortedSet reals, CountedSet<double> const& counted, size_t const* permutation,
                            bool* isMember, double* locations) {
    CountedGroup<double, Size> queries(group, numQueries);
    for (size_t k = 0; k < Size; ++k) queries.value[k] = query[queries.at(k)].x;
    queries.tally(counted);
    matchImaginaryParts<true>(queries, query, set, reals, permutation, isMember, locations);
  }
};

// Refuses a count of positions whose bytes could not be counted.
void checkCount(size_t count) {
  if (count > std::numeric_limits<size_t>::max() / sizeof(size_t)) throw std::bad_alloc();
}

// Where nothing can match, every answer is false and every location 0, whose bits are all zero; no kernel
// is needed for that. `locations` may be null.
void answerNone(cudaStream_t stream, size_t numQueries, bool* isMember, double* locations) {
  cudaMemsetAsync(isMember, 0, numQueries * sizeof(bool), stream);
  if (locations) cudaMemsetAsync(locations, 0, numQueries * sizeof(double), stream);
}

// Without locations, and with no stream to keep: Thrust spreads the groups, or the queries alone, over the
// cores more finely than a launch of blocks does. A NaN in the query needs no path of its own, since a match
// is confirmed by equality.
template <class T>
void doBinarySearch(T const* query, size_t numQueries, SortedSet const& set, bool* isMember) {
  thrust::counting_iterator<size_t> const first(0);
  if (searchesInGroups<T>(set, numQueries, false) || numQueries < minQueriesAlone) {
    SetGuide<T> const guide(nullptr, set, numQueries);
    thrust::for_each(device::thrustPolicy(), first, first + groupCount(numQueries, groupSize),
                     ContainsGroup<T, groupSize>{set, guide.get(), query, isMember, numQueries});
  } else {
    thrust::for_each(device::thrustPolicy(), first, first + numQueries,
                     ContainsGroup<T, 1>{set, noGuide, query, isMember, numQueries});
  }
}

// Filler at the start of the section of hot code, where launchLocating alone lies, so that the section is a
// whole page, 4 KiB, and the code after it in this file keeps its place within its page. Its size follows
// launchLocating's and must be set again when that changes (`objdump -h` of this file's object: .text.hot
// ends 4 KiB from its start, give or take the alignment of the next section).
asm(".pushsection .text.hot,\"ax\",@progbits\n.skip 0xa60, 0xcc\n.popsection\n");

// Hands a set with a guide to locateGuided, or else does what launchGroups does. It takes launchGroups'
// arguments and is never inlined, so that the searches that call it keep the code they had with launchGroups
// alone; and it is marked hot, which puts it in a section of its own after this file's other code, not among
// it (the compiler places no function template in a section it is given).
template <class T>
[[gnu::noinline, gnu::hot]] cudaError_t launchLocating(cudaStream_t stream, bool grouped, size_t numQueries,
                                                       T const* query, SortedSet set, SearchGuide guide,
                                                       double const* setLocations, bool* isMember,
                                                       double* locations) {
  if (grouped && (guide.cells.count != 0 || guide.splitters.size != 0)) {
    GuidedSet const guided{set.entries,          set.size,          guide.splitters.entries,
                           guide.splitters.size, guide.cells.least, guide.cells.scale,
                           guide.cells.starts,   guide.cells.count};
    return locateGuided(stream, guided, numQueries, query, setLocations, isMember, locations);
  }
  return launchGroups<FindLocBKernel<T>::template Kernel>(stream, grouped, numQueries, query, set, guide,
                                                          setLocations, isMember, locations);
}

// With locations.
template <class T>
void locate(cudaStream_t stream, T const* query, size_t numQueries, SortedSet const& set,
            double const* setLocations, bool* isMember, double* locations) {
  if (!searchesInGroups<T>(set, numQueries, true)) {
    launchGroups<FindLocBKernel<T>::template Kernel>(stream, false, numQueries, query, set, noGuide,
                                                     setLocations, isMember, locations);
    return;
  }
  SetGuide<T> const guide(stream, set, numQueries);
  if constexpr (valueCount<T> != 0) {
    // No guide: a set long enough for one has more than minQueriesForTable queries, which read a table.
    launchGroups<FindLocBKernel<T>::template Kernel>(stream, true, numQueries, query, set, guide.get(),
                                                     setLocations, isMember, locations);
  } else {
    launchLocating(stream, true, numQueries, query, set, guide.get(), setLocations, isMember, locations);
  }
}

// Answers each query by counting its lower bound in a short set that ascends; without locations where
// `locations` is null.
template <class T>
void countLowerBounds(cudaStream_t stream, T const* query, size_t numQueries, CountedSet<T> const& set,
                      double const* setLocations, bool* isMember, double* locations) {
  if (locations) {
    launchGroups<FindLocBKernel<T>::template Kernel>(stream, true, numQueries, query, set, setLocations,
                                                     isMember, locations);
    return;
  }
  launchGroups<ContainsCountedKernel<T>::template Kernel>(stream, true, numQueries, query, set, isMember);
}

// Answers each query by the way that pays for the call, in a set that is searched.
template <class T>
void search(cudaStream_t stream, T const* query, size_t numQueries, SortedSet const& set,
            double const* setLocations, bool* isMember, double* locations) {
  if (set.size == 0) return answerNone(stream, numQueries, isMember, locations);
  if constexpr (valueCount<T> != 0) {
    if (searchesValues<T>(numQueries)) {
      return searchValues(stream, query, numQueries, set, setLocations, isMember, locations);
    }
  }
  if (locations) return locate(stream, query, numQueries, set, setLocations, isMember, locations);
  doBinarySearch(query, numQueries, set, isMember);
}

// Answers each query in the set of `count` entries from `values`, which are ascending with their NaNs last.
template <class T>
void answer(cudaStream_t stream, T const* query, size_t numQueries, double const* values, size_t count,
            double const* setLocations, bool* isMember, double* locations) {
  if constexpr (countsLowerBounds<T>) {
    if (count >= minCountedSetSize && count <= maxCountedSetSize) {
      SortedSet set(nullptr, 0, 0);
      CountedSet<T> counted;
      UnorderedSet<T> unordered;
      if (!readShortSet(stream, values, count, set, counted, unordered)) return;
      if (counted.size != 0) {
        return countLowerBounds(stream, query, numQueries, counted, setLocations, isMember, locations);
      }
      if (unordered.bounds.size != 0 && !locations) {
        launchGroups<ContainsCountedKernel<T>::template Kernel>(stream, true, numQueries, query, unordered,
                                                                isMember);
        return;
      }
      if (unordered.bounds.size != 0 && locations && searchesInGroups<T>(set, numQueries, true)) {
        launchGroups<FindLocBKernel<T>::template Kernel>(stream, true, numQueries, query, unordered,
                                                         setLocations, isMember, locations);
        return;
      }
      return search(stream, query, numQueries, set, setLocations, isMember, locations);
    }
  }
  search(stream, query, numQueries, SortedSet(values, count), setLocations, isMember, locations);
}

}  // namespace

template <class T>
void IsMember1Arg::Invoker<T>::operator()(T const* query, size_t numQueries, double const* sortedSet,
                                          size_t setSize, bool* isMember) const {
  if (numQueries == 0) return;
  // This form has no stream and returns with its answers written.
  answer(nullptr, query, numQueries, sortedSet, setSize, nullptr, isMember, nullptr);
  cudaStreamSynchronize(nullptr);
}

template <class T>
void IsMember2Arg::Invoker<T>::operator()(cudaStream_t stream, T const* query, size_t numQueries,
                                          double const* sortedSet, size_t setSize, double const* setLocations,
                                          bool* isMember, double* locations) const {
  checkCount(numQueries);
  if (numQueries == 0) return;
  answer(stream, query, numQueries, sortedSet, setSize, setLocations, isMember, locations);
}

// Sorts the set's real parts, and compares imaginary parts among those that match.
void doIsMember(cudaStream_t stream, double2 const* query, size_t numQueries, double2 const* set,
                size_t setSize, bool* isMember, double* locations, bool wantLocations) {
  checkCount(numQueries);
  checkCount(setSize);
  if (numQueries == 0) return;
  if (setSize == 0) return answerNone(stream, numQueries, isMember, wantLocations ? locations : nullptr);
  auto const reals = sorting::temporary<double>(setSize, stream);
  auto const permutation = sorting::temporary<size_t>(setSize, stream);
  cudaError_t const status = elementwise::launchWithDeviceFunctor<StripOutRealKernel>(
      stream, setSize, reals.get(), permutation.get(), set);
  if (status != cudaSuccess) return;
  sorting::radixSort(reals.get(), permutation.get(), setSize);
  double* const found = wantLocations ? locations : nullptr;
  SortedSet sorted(nullptr, 0, 0);
  CountedSet<double> counted;
  UnorderedSet<double> unordered;
  counted.size = 0;
  if (setSize < minCountedSetSize || setSize > maxCountedSetSize) {
    sorted = SortedSet(reals.get(), setSize);
  } else if (!readShortSet(stream, reals.get(), setSize, sorted, counted, unordered)) {
    return;
  }
  if (counted.size != 0) {
    launchGroups<SearchKernel>(stream, true, numQueries, query, set, sorted, counted, permutation.get(),
                               isMember, found);
  } else {
    launchGroups<SearchKernel>(stream, searchesInGroups<double>(sorted, numQueries, wantLocations),
                               numQueries, query, set, sorted, permutation.get(), isMember, found);
  }
}

template <class T>
void IsMember1ArgCmplx::Invoker<T>::operator()(cudaStream_t stream, double2 const* query, size_t numQueries,
                                               double2 const* set, size_t setSize, bool* isMember) const {
  doIsMember(stream, query, numQueries, set, setSize, isMember, nullptr, false);
}

template <class T>
void IsMember2ArgCmplx::Invoker<T>::operator()(cudaStream_t stream, double2 const* query, size_t numQueries,
                                               double2 const* set, size_t setSize, bool* isMember,
                                               double* locations) const {
  doIsMember(stream, query, numQueries, set, setSize, isMember, locations, true);
}

VX_INSTANTIATE(IsMember1Arg, VX_REAL32_AND_LOGICAL_TYPES)
VX_INSTANTIATE(IsMember2Arg, VX_REAL32_AND_LOGICAL_TYPES)
VX_INSTANTIATE(IsMember1ArgCmplx, VX_COMPLEX32_TYPES)
VX_INSTANTIATE(IsMember2ArgCmplx, VX_COMPLEX32_TYPES)

}  // namespace gpuruntime
