#include "gpukernels/indexing/ismember.hpp"

#include <algorithm>
#include <random>

#include "platform/device/arithmetic.hpp"
#include "platform/foundation/format.hpp"
#include "tests/gpukernels/special_values.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray, test::Doubles, test::nan;

test::Logicals nonZero(Doubles const& locations) {
  test::Logicals members;
  for (double const location : locations) members.push_back(location != 0);
  return members;
}

// Where each element is in the set, whose entries have the locations 10, 20, ... Both forms must agree.
template <class T>
Doubles locate(test::HostVector<T> const& elements, Doubles const& sorted) {
  Doubles tens;
  while (tens.size() < sorted.size()) tens.push_back(10.0 * (tens.size() + 1));
  size_t const n = elements.size();
  DeviceArray<T> const query(elements);
  DeviceArray<double> const set(sorted), setLocations(tens), locations(n);
  DeviceArray<bool> const first(n), second(n);
  IsMember1Arg::Invoker<T>()(query.data(), n, set.data(), set.size(), first.data());
  IsMember2Arg::Invoker<T>()(nullptr, query.data(), n, set.data(), set.size(), setLocations.data(),
                             second.data(), locations.data());
  EXPECT_EQ(first.read(), nonZero(locations.read()));
  EXPECT_EQ(second.read(), first.read());
  return locations.read();
}

Doubles locateComplex(std::vector<double2> const& elements, std::vector<double2> const& entries) {
  size_t const n = elements.size();
  DeviceArray<double2> const query(elements), set(entries);
  DeviceArray<double> const locations(n);
  DeviceArray<bool> const first(n), second(n);
  IsMember1ArgCmplx::Invoker<char2>()(nullptr, query.data(), n, set.data(), set.size(), first.data());
  IsMember2ArgCmplx::Invoker<double2>()(nullptr, query.data(), n, set.data(), set.size(), second.data(),
                                        locations.data());
  EXPECT_EQ(first.read(), nonZero(locations.read()));
  EXPECT_EQ(second.read(), first.read());
  return locations.read();
}

TEST(IsMember, FindsTheFirstMatchAndNeverNaN) {
  EXPECT_EQ(locate<double>({2, nan, 5, 0, 3, 6}, {1, 2, 2, 5, nan, -nan}), (Doubles{20, 0, 40, 0, 0, 0}));
  EXPECT_EQ(locate<double>({1, nan}, {nan}), (Doubles{0, 0}));
  EXPECT_EQ(locate<double>({1}, {}), Doubles{0});
  EXPECT_EQ(locate<double>({}, {1}), Doubles{});
}

TEST(IsMember, ConvertsTheSetToTheQuerysType) {
  EXPECT_EQ(locate<float>({0.1f}, {0.1}), Doubles{10});
  EXPECT_EQ(locate<int>({2, 3, 2147483647}, {2.7, 1e20}), (Doubles{10, 0, 20}));
  EXPECT_EQ(locate<signed char>({0, -3, 44}, {-3, 300, nan}), (Doubles{0, 10, 20}));
  EXPECT_EQ(locate<unsigned short>({0, 65535}, {-1}), (Doubles{10, 0}));
  EXPECT_EQ(locate<bool>({0, 1, 9}, {0.5, 7}), (Doubles{0, 10, 10}));
  test::expectOperators(9, {"IsMember1Arg", "IsMember2Arg"});
  test::expectOperators(8, {"IsMember1ArgCmplx", "IsMember2ArgCmplx"});
}

TEST(IsMember, MatchesBothPartsOfComplexValues) {
  EXPECT_EQ(locateComplex({{1, 2}, {1, 5}, {3, 4}, {1, nan}}, {{3, 4}, {1, nan}, {1, 2}, {1, 2}}),
            (Doubles{3, 0, 1, 0}));
  EXPECT_EQ(locateComplex({{0, 1}}, {{0, 1}, {-0.0, 1}}), Doubles{2});
  EXPECT_EQ(locateComplex({{0, 1}}, {{-0.0, 1}, {0, 1}}), Doubles{1});
  EXPECT_EQ(locateComplex({{7, 0}, {1, 0}, {nan, 0}}, {{1, 0}, {nan, 0}, {-nan, 0}}), (Doubles{0, 1, 0}));
  EXPECT_EQ(locateComplex({{1, 0}}, {}), Doubles{0});
  EXPECT_EQ(locateComplex({}, {{1, 0}}), Doubles{});
}

// Either zero, alone and in groups (a set of three numbers, and for locations 16384 queries): a real part of
// -0 sorts before +0, whichever the set holds first.
TEST(IsMember, PutsNegativeZerosFirstInGroupsOfComplexQueries) {
  for (size_t const count : {1, 16383, 16384, 16385}) {
    SCOPED_TRACE(count);
    std::vector<double2> elements(count);
    for (size_t i = 0; i < count; ++i) elements[i] = {i % 2 ? -0.0 : 0.0, 1};
    EXPECT_EQ(locateComplex(elements, {{0, 1}, {-0.0, 1}, {5, 1}}), Doubles(count, 2));
    EXPECT_EQ(locateComplex(elements, {{-0.0, 1}, {0, 1}, {5, 1}}), Doubles(count, 1));
  }
}

// Enough queries for the complex forms to search them in groups, the last one part full.
TEST(IsMember, SearchesForGroupsOfComplexQueries) {
  test::Python py;
  py.run(R"(
    rng = np.random.default_rng(4)
    q, s = (rng.integers(-20, 20, n) * 3 + 1j * rng.integers(0, 60, n) for n in (20003, 700))
    q[::97] = np.nan
    first = np.where(np.isin(q, s), (q[:, None] == s).argmax(axis=1) + 1, 0))");
  EXPECT_EQ(locateComplex(py.get<double2>("q"), py.get<double2>("s")), py.get<double>("first"));
}

TEST(IsMember, RefusesCountsThatNoMemoryHolds) {
  constexpr size_t huge = size_t{1} << 61;
  EXPECT_THROW(doIsMember(nullptr, nullptr, 0, nullptr, huge, nullptr, nullptr, false), std::bad_alloc);
  EXPECT_THROW(doIsMember(nullptr, nullptr, huge, nullptr, 0, nullptr, nullptr, false), std::bad_alloc);
  EXPECT_THROW(IsMember2Arg::Invoker<int>()(nullptr, nullptr, huge, nullptr, 0, nullptr, nullptr, nullptr),
               std::bad_alloc);
}

// Sets of many lengths, and a query count that leaves a group of IsMember1Arg part full. Both forms must
// agree with NumPy.
TEST(IsMember, SearchesForGroupsOfQueries) {
  test::Python py;
  py.run("rng = np.random.default_rng(2)");
  for (int const size : {0, 1, 2, 17, 3001}) {
    SCOPED_TRACE(size);
    py.run(fl::format(R"(
      s = np.sort(rng.integers(-400, 400, %d) * 0.5)
      q = rng.integers(-450, 450, 1013) * 0.5
      q[::50] = np.nan
      expected = np.where(np.isin(q, s), 10 * np.searchsorted(s, q) + 10, 0)
      s = np.append(s, [np.nan, np.nan]))",
                      size));
    Doubles const set = py.get<double>("s");
    EXPECT_EQ(locate<double>(py.get<double>("q"), set), py.get<double>("expected"));
    locate<float>(py.get<float>("q"), set);
    locate<int>(py.get<int>("np.nan_to_num(q)"), set);
    locate<unsigned>(py.get<unsigned>("np.abs(np.nan_to_num(q))"), set);
  }
}

// The steps of Thrust's sequential lower_bound, written out: in a set that does not ascend, the answer is
// whatever these steps find, and the standard library's lower_bound is free to take others there.
template <class T>
Doubles::const_iterator lowerBoundBySteps(Doubles::const_iterator first, Doubles::const_iterator end,
                                          T value) {
  for (std::ptrdiff_t length = end - first; length > 0;) {
    std::ptrdiff_t const half = length >> 1;
    if (device::narrowTo<T>(first[half]) < value) {
      first += half + 1;
      length -= half + 1;
    } else {
      length = half;
    }
  }
  return first;
}

// The locations that one search a query finds, for set locations 10, 20, ..., whatever the set holds. The
// entries searched are as many as the set holds numbers, from its start.
template <class T>
Doubles searchEach(test::HostVector<T> const& elements, Doubles const& set) {
  auto const end =
      set.end() - std::count_if(set.begin(), set.end(), [](double entry) { return std::isnan(entry); });
  Doubles locations;
  for (auto const element : elements) {
    T const value = static_cast<T>(element);
    auto const at = lowerBoundBySteps(set.begin(), end, value);
    bool const member = at != end && device::narrowTo<T>(*at) == value;
    locations.push_back(member ? 10.0 * static_cast<double>(at - set.begin() + 1) : 0);
  }
  return locations;
}

// Halves from -20 to 20, so that many repeat, with zeros and NaNs of both signs: sorted, with the NaNs last,
// or in any order, with NaNs anywhere and entries that no query type holds.
Doubles drawSet(std::mt19937& rng, size_t size, bool sorted) {
  std::uniform_int_distribution<int> half(-40, 40), kind(0, 19);
  Doubles entries(size), nans;
  for (double& entry : entries) {
    int const k = kind(rng);
    entry = k == 0              ? nan
            : k == 1            ? -nan
            : k == 2            ? -0.0
            : k == 3 && !sorted ? 1e10 * half(rng)
                                : 0.5 * half(rng);
  }
  if (!sorted) return entries;
  std::erase_if(entries, [&](double entry) { return std::isnan(entry) && (nans.push_back(entry), true); });
  std::stable_sort(entries.begin(), entries.end());
  entries.insert(entries.end(), nans.begin(), nans.end());
  return entries;
}

// The same with exactly so many entries that are not NaN, which are what is searched.
Doubles drawSetOfNumbers(std::mt19937& rng, size_t numbers, bool sorted) {
  Doubles entries = drawSet(rng, numbers + numbers / 4, sorted);
  size_t kept = 0;
  std::erase_if(entries, [&](double entry) { return !std::isnan(entry) && ++kept > numbers; });
  return entries;
}

// Queries on both sides of the set, whose negative values wrap in the unsigned types; NaN and -0 where T has
// them.
template <class T>
test::HostVector<T> drawQueries(std::mt19937& rng, size_t count) {
  std::uniform_int_distribution<int> half(-44, 44);
  test::HostVector<T> elements(count);
  for (auto& element : elements) {
    int const h = half(rng);
    if constexpr (std::is_floating_point_v<T>) {
      element = h == 44 ? static_cast<T>(nan) : h == 0 ? T(-0.0) : static_cast<T>(0.5 * h);
    } else {
      element = static_cast<T>(std::is_same_v<T, bool> ? h & 1 : h >> 1);
    }
  }
  return elements;
}

// Queries are searched alone, in groups or, for types of one byte, through a table of each value's search, by
// the set's size, their type and their count; every answer and location must be the one that a search of its
// own gives, whether the set is sorted or not.
TEST(IsMember, LocatesWhatOneSearchAQueryFinds) {
  std::mt19937 rng(3);
  std::vector<std::pair<std::string, Doubles>> sets;
  for (size_t const size : {1, 2, 3, 15, 16, 17, 1'000'000}) {
    for (bool const sorted : {true, false}) {
      sets.emplace_back(fl::format("%zu entries, %s", size, sorted ? "sorted" : "unsorted"),
                        drawSet(rng, size, sorted));
    }
  }
  test::forEachType(Real32AndLogicalTypes{}, [&]<class T>() {
    for (auto const& [name, set] : sets) {
      for (size_t const count :
           set.size() < 1000 ? std::vector<size_t>{1, 17, 1013, 20'003} : std::vector<size_t>{20'003}) {
        SCOPED_TRACE(fl::format("%s, %zu queries", name.c_str(), count));
        test::HostVector<T> const elements = drawQueries<T>(rng, count);
        EXPECT_EQ(locate<T>(elements, set), searchEach<T>(elements, set));
      }
    }
  });
}

enum class Order { random, ascending, descending, runsOf16, runsOf7 };
std::vector<Order> const allOrders = {Order::random, Order::ascending, Order::descending, Order::runsOf16,
                                      Order::runsOf7};

// Groups of queries share the steps, or the lower bound, of their least and greatest value, so queries come
// sorted, reversed, and sorted in runs shorter than a group and as long as one, with NaNs last as a sort puts
// them.
template <class T>
test::HostVector<T> arrange(test::HostVector<T> elements, Order order) {
  if (order == Order::random) return elements;
  auto const numbers = std::stable_partition(
      elements.begin(), elements.end(), [](T element) { return !std::isnan(static_cast<double>(element)); });
  ptrdiff_t const run = order == Order::runsOf16  ? 16
                        : order == Order::runsOf7 ? 7
                                                  : numbers - elements.begin();
  for (auto at = elements.begin(); at < numbers; at += std::min(run, numbers - at)) {
    std::sort(at, at + std::min(run, numbers - at));
  }
  if (order == Order::descending) std::reverse(elements.begin(), elements.end());
  return elements;
}

// One query either side of each count and set size at which the way of searching changes: the table of
// one-byte values (256 queries), groups (3 numbers in the set; where locations are written and the set has
// fewer than 256 numbers, 16384 queries; IsMember1Arg also groups fewer than 4096 queries in any set), the
// steps that a group shares (8 entries), and a search by way of every 16th entry (2^16 numbers in the set and
// 4 queries for each, where the set is ascending). Sets of up to 32 entries are counted, not searched, if
// they ascend; a group there first looks for a lower bound that all its values share from 16 comparisons of
// vectors on: sets of 4 entries for 8 bytes, 8 for 4 and 16 for 2. NaNs in the set are not counted.
TEST(IsMember, LocatesAsOneSearchAQueryEitherSideOfEachChoice) {
  std::mt19937 rng(5);
  struct Case {
    size_t size;
    std::vector<size_t> counts;
    std::vector<Order> orders;
  };
  std::vector<Order> const random = {Order::random};
  std::vector<Case> const cases = {{2, {255, 256, 4095, 4096, 16384}, allOrders},
                                   {3, {255, 256, 16383, 16384}, allOrders},
                                   {4, {1013}, allOrders},
                                   {7, {1013, 16384}, allOrders},
                                   {8, {1013, 16384}, allOrders},
                                   {15, {1013}, allOrders},
                                   {16, {1013}, allOrders},
                                   {255, {1013, 16383, 16384}, allOrders},
                                   {256, {1013}, allOrders},
                                   {65535, {262140}, random},
                                   {65536, {262143, 262144}, allOrders}};
  test::forEachType(Real32AndLogicalTypes{}, [&]<class T>() {
    for (auto const& [size, counts, orders] : cases) {
      for (bool const sorted : {true, false}) {
        Doubles const set = drawSetOfNumbers(rng, size, sorted);
        for (size_t const count : counts) {
          for (Order const order : orders) {
            SCOPED_TRACE(fl::format("%zu entries, %s, %zu queries, order %d", size,
                                    sorted ? "sorted" : "unsorted", count, static_cast<int>(order)));
            test::HostVector<T> const elements = arrange<T>(drawQueries<T>(rng, count), order);
            EXPECT_EQ(locate<T>(elements, set), searchEach<T>(elements, set));
          }
        }
      }
    }
  });
}

// An ascending set of `size` entries, whole numbers and halves spread evenly over a range that T's queries
// reach, with a zero of each sign, a run of `run` equal entries at the middle, or minus infinity first if
// `infinite`, and a NaN last.
template <class T>
Doubles evenlySpreadSet(std::mt19937& rng, size_t size, size_t run, bool infinite) {
  // Types of two bytes take steps of a quarter on average, so that the set's span fits in them.
  std::uniform_int_distribution<int> step(sizeof(T) == 2 ? 0 : 1, sizeof(T) == 2 ? 1 : 3);
  Doubles set;
  double entry = std::is_signed_v<T> ? -0.125 * static_cast<double>(size) : 0.5;
  bool ran = false;
  while (set.size() < size) {
    bool const runs = !ran && set.size() >= size / 2;
    set.insert(set.end(), runs ? run : 1, entry);
    ran |= runs;
    entry += 0.5 * step(rng);
    if (entry == 0) set.push_back(-0.0);
  }
  set.resize(size);
  if (infinite) set.front() = -std::numeric_limits<double>::infinity();
  set.push_back(nan);
  return set;
}

// 4 queries for each number of the set, and 7 more, which leave the last groups part full: entries, values
// between and beyond them, and NaN and the infinities where T has them.
template <class T>
test::HostVector<T> queriesNear(std::mt19937& rng, Doubles const& set) {
  size_t const size = set.size() - 1;
  std::uniform_int_distribution<size_t> pick(0, size - 1);
  std::uniform_int_distribution<int> offset(-2, 2);
  test::HostVector<T> elements(4 * size + 7);
  for (size_t k = 0; k < elements.size(); ++k) {
    double const near = k % 97 == 0 ? set[size - 1] + offset(rng) : set[pick(rng)] + 0.25 * offset(rng);
    elements[k] = device::narrowTo<T>(k % 101 == 0 ? set[1] - 3 : near);
    if constexpr (std::is_floating_point_v<T>) {
      if (k % 89 == 0) elements[k] = static_cast<T>(k % 3 == 0 ? nan : (k % 3 == 1 ? 1 : -1) / 0.0);
    }
  }
  return elements;
}

// A long ascending set whose entries spread evenly from the least to the greatest is searched from the
// even cell of each value, unless a cell holds more than 32 entries, or the span is infinite or, as minus
// infinity makes it for integers, uneven, when it is searched by way of every 16th entry.
TEST(IsMember, LocatesAsOneSearchAQueryInEvenlySpreadLongSets) {
  std::mt19937 rng(9);
  struct Case {
    char const* name;
    size_t run;
    bool infinite;
  };
  Case const cases[] = {{"even", 1, false},
                        {"a run of 32", 32, false},
                        {"a run of 33", 33, false},
                        {"minus infinity first", 1, true}};
  test::forEachType(Real32AndLogicalTypes{}, [&]<class T>() {
    for (Case const& c : cases) {
      Doubles const set = evenlySpreadSet<T>(rng, 65536 + 4099, c.run, c.infinite);
      test::HostVector<T> const elements = queriesNear<T>(rng, set);
      SCOPED_TRACE(c.name);
      EXPECT_EQ(locate<T>(elements, set), searchEach<T>(elements, set));
    }
  });
}

// A set with cells whose entries, locations and cells take 14 MiB or more has the reads of the groups after
// each asked for ahead of them, up to the last ones, which are part full: 2^20 numbers, compared as doubles
// and as integers.
TEST(IsMember, LocatesAsOneSearchAQueryInEvenSetsBeyondTheCaches) {
  std::mt19937 rng(11);
  test::forEachType(TypeList<double, int>{}, [&]<class T>() {
    Doubles const set = evenlySpreadSet<T>(rng, size_t{1} << 20, 1, false);
    test::HostVector<T> const elements = queriesNear<T>(rng, set);
    EXPECT_EQ(locate<T>(elements, set), searchEach<T>(elements, set));
  });
}

// A set of 32 entries, NaNs and all, is counted if it ascends; one of 33 is searched.
TEST(IsMember, LocatesAsOneSearchAQueryEitherSideOfTheCountedSetSize) {
  std::mt19937 rng(6);
  test::forEachType(Real32AndLogicalTypes{}, [&]<class T>() {
    for (size_t const size : {32, 33}) {
      for (bool const sorted : {true, false}) {
        Doubles const set = drawSet(rng, size, sorted);
        for (Order const order : allOrders) {
          SCOPED_TRACE(fl::format("%zu entries, %s, order %d", size, sorted ? "sorted" : "unsorted",
                                  static_cast<int>(order)));
          test::HostVector<T> const elements = arrange<T>(drawQueries<T>(rng, 1013), order);
          EXPECT_EQ(locate<T>(elements, set), searchEach<T>(elements, set));
        }
      }
    }
  });
}

// A short set that does not ascend is searched through bounds taken from its entries, where so many queries
// write locations that they are grouped: sizes from 3 to 32 numbers, either side of each power of two, and
// 33, which is searched step by step, in sets drawn in any order, with their NaNs anywhere, and in sets that
// fall, with their NaNs first or last; all of them repeat entries, and hold zeros of both signs.
TEST(IsMember, LocatesAsOneSearchAQueryInShortSetsOutOfOrder) {
  std::mt19937 rng(8);
  test::forEachType(Real32AndLogicalTypes{}, [&]<class T>() {
    for (size_t const size : {3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33}) {
      Doubles reversed = drawSetOfNumbers(rng, size, true);
      std::reverse(reversed.begin(), reversed.end());
      Doubles falling = drawSetOfNumbers(rng, size, true);
      std::sort(falling.begin(), falling.end(),
                [](double a, double b) { return !std::isnan(a) && (std::isnan(b) || a > b); });
      for (Doubles const& set : {drawSetOfNumbers(rng, size, false), reversed, falling}) {
        for (Order const order : {Order::random, Order::ascending, Order::runsOf16}) {
          SCOPED_TRACE(
              fl::format("%zu numbers in %zu entries, order %d", size, set.size(), static_cast<int>(order)));
          test::HostVector<T> const elements = arrange<T>(drawQueries<T>(rng, 16384), order);
          EXPECT_EQ(locate<T>(elements, set), searchEach<T>(elements, set));
        }
      }
    }
  });
}

// The first match of each complex query, where entries of real part -0 come before those of +0, and NaN
// matches nothing.
Doubles firstComplexMatch(std::vector<double2> const& elements, std::vector<double2> const& entries) {
  Doubles locations;
  for (double2 const z : elements) {
    size_t best = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      bool const matches = entries[i].x == z.x && entries[i].y == z.y;
      bool const earlier = best == 0 || (std::signbit(entries[i].x) && !std::signbit(entries[best - 1].x));
      if (matches && earlier) best = i + 1;
    }
    locations.push_back(static_cast<double>(best));
  }
  return locations;
}

// Complex sets of 32 entries have their real parts counted, and of 33 searched: duplicates, zeros of both
// signs and NaN parts, with queries in each order of their real parts.
TEST(IsMember, LocatesComplexQueriesEitherSideOfTheCountedSetSize) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> part(-6, 6), kind(0, 15);
  auto const draw = [&] {
    int const k = kind(rng);
    double const x = k == 0 ? nan : k == 1 ? -nan : k == 2 ? -0.0 : 0.5 * part(rng);
    return double2{x, k == 3 ? nan : static_cast<double>(part(rng) % 3)};
  };
  for (size_t const size : {32, 33}) {
    std::vector<double2> entries(size);
    for (double2& entry : entries) entry = draw();
    for (Order const order : allOrders) {
      SCOPED_TRACE(fl::format("%zu entries, order %d", size, static_cast<int>(order)));
      std::vector<double2> elements(1013);
      for (double2& element : elements) element = draw();
      Doubles reals;
      for (double2 const element : elements) reals.push_back(element.x);
      reals = arrange<double>(reals, order);
      for (size_t i = 0; i < elements.size(); ++i) elements[i].x = reals[i];
      EXPECT_EQ(locateComplex(elements, entries), firstComplexMatch(elements, entries));
    }
  }
}

TEST(IsMember, MatchesNumPyOnEveryGrid) {
  test::Python py;
  py.run(R"(
    rng = np.random.default_rng(1)
    q, s = (rng.integers(-20, 20, n) * 3 + 1j * rng.integers(0, 60, n) for n in (2000, 1500))
    first = lambda q, s: np.where(np.isin(q, s), (q[:, None] == s).argmax(axis=1) + 1, 0)
    reals = np.sort(s.real + s.imag * 7))");
  test::onEveryGrid([&] {
    EXPECT_EQ(locateComplex(py.get<double2>("q"), py.get<double2>("s")), py.get<double>("first(q, s)"));
    EXPECT_EQ(locate<short>(py.get<short>("q.real"), py.get<double>("reals")),
              py.get<double>("10 * first(q.real, reals)"));
  });
}

}  // namespace
}  // namespace gpuruntime
