/*
 * Checks the sorts and the tests for sortedness against hand-written orders, the C++ library's
 * sorts and NumPy's lexsort. The helpers copy host values to the device, run one operation and
 * read the result back. Positions passed as a second array travel with the values and so reveal
 * the order of ties. Whether they are passed also matters to zeros: with them -0 and +0 are equal
 * and keep their order, without them -0 sorts below +0.
 */
#include "gpukernels/sorting/sort.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <random>

#include "gpukernels/sorting/issorted.hpp"
#include "tests/gpukernels/special_values.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical, test::DeviceArray, test::Doubles, test::inf, test::nan;

// Passes null for the positions, so the values are sorted alone. The sort works in the device
// copy, and the caller's vector stays as it was.
template <class T>
std::vector<T> sorted(std::vector<T> const& values, bool ascending) {
  DeviceArray<T> const data(values);
  SortVector::Invoker<T>()(data.data(), nullptr, data.size(), ascending);
  return data.read();
}

// Sorts along the positions 1 to n and returns them, so entry k is the 1-based place where the
// k-th sorted value stood. The temporary array of values lives until the call ends.
template <class T>
Doubles orderOf(std::vector<T> const& values, bool ascending) {
  Doubles positions(values.size());
  std::iota(positions.begin(), positions.end(), 1);
  DeviceArray<double> const indices(positions);
  SortVector::Invoker<T>()(DeviceArray<T>(values).data(), indices.data(), values.size(), ascending);
  return indices.read();
}

template <class T, class Operation = IsSortedVector>
bool isSorted(test::HostVector<T> const& values) {
  return typename Operation::template Invoker<T>()(DeviceArray<T>(values).data(), values.size());
}

TEST(SortVector, PlacesNaNsAndZeros) {
  // Both NaNs go last when ascending and first when descending, whatever their sign.
  Doubles const values{3, -nan, 0, -0.0, nan, -inf};
  EXPECT_TRUE(allIdentical(sorted(values, true), {-inf, -0.0, 0, 3, nan, nan}));
  EXPECT_TRUE(allIdentical(sorted(values, false), {nan, nan, 3, 0, -0.0, -inf}));
  // With positions the zeros tie, so 0 at place 3 stays ahead of -0.0 at place 4. Sorted alone,
  // above, -0.0 came first.
  EXPECT_EQ(orderOf(values, true), (Doubles{6, 3, 4, 1, 2, 5}));
  EXPECT_EQ(orderOf(values, false), (Doubles{2, 5, 1, 3, 4, 6}));
  EXPECT_EQ(sorted(Doubles{}, false), Doubles{});

  DeviceArray<double> const data(values);
  SimpleSort::Invoker<double>()(data.data(), data.size());
  // SimpleSort goes by sign even for NaNs: the negative one comes before -inf, the positive one
  // after 3.
  EXPECT_TRUE(allIdentical(data.read(), {nan, -inf, -0.0, 0, 3, nan}));
  test::expectOperators(4, {"SortVector", "SortMatrix"});
}

// Random bits, so every exponent and NaNs of both signs occur.
TEST(SimpleSort, HasTheTotalOrderOfDoubles) {
  std::mt19937_64 random(1);
  Doubles values(20000);
  for (double& value : values) value = std::bit_cast<double>(random());
  DeviceArray<double> const data(values);
  SimpleSort::Invoker<double>()(data.data(), data.size());
  // totalorder(&b, &a) says that b is at or below a, so its negation is the strict "a before b"
  // that the library sort needs.
  std::ranges::sort(values, [](double a, double b) { return !totalorder(&b, &a); });
  // Compares bytes, since NaNs are unequal to themselves and their payloads have to match too.
  EXPECT_EQ(std::memcmp(data.read().data(), values.data(), values.size() * sizeof(double)), 0);
}

TEST(SortVector, OrdersComplexValuesByMagnitudeAndAngle) {
  // The magnitudes of the first three differ by less than a double can show: 1, then about 1 +
  // 5e-21, then 1 + 5e-19. Rounded, they would tie and their angles would reverse the order. The
  // same holds for the two values near 1.5e308, whose magnitudes overflow a double. The three of
  // magnitude 5 go by angle: -pi/2, 0, pi.
  std::vector<double2> const ascending{{0, 1},  {1, 1e-10},          {1, -1e-9},         {0, -5}, {5, 0},
                                       {-5, 0}, {-1.5e308, 1.5e308}, {1.6e308, 1.6e308}, {inf, 0}};
  std::vector<double2> descending(ascending.rbegin(), ascending.rend());
  EXPECT_TRUE(allIdentical(sorted(ascending, false), descending));
  EXPECT_TRUE(isSorted<double2>(ascending));
  // Each neighbouring pair is also tried the wrong way round, so that none passes as a tie.
  for (size_t i = 1; i < ascending.size(); ++i)
    EXPECT_FALSE(isSorted<double2>({ascending[i], ascending[i - 1]})) << i;
  // A NaN in either part puts the value last, even beside an infinity, and two such values keep
  // their order.
  EXPECT_EQ(orderOf<double2>({{inf, nan}, {inf, 0}, {0, nan}, {1, 0}}, true), (Doubles{4, 2, 1, 3}));
}

// Long enough for the parallel merges, with many ties. `keys` orders the values for NumPy.
template <class T>
void checkAgainstNumPy(std::string const& values, std::string const& keys) {
  test::Python py;
  py.run(
      "rng = np.random.default_rng(1); n = 140000; r = rng.integers(-500, 500, n); c = rng.integers(-3, 4, "
      "n)");
  py.run("x = " + values + "; keys = " + keys);
  for (bool const ascending : {true, false}) {
    // Without positions the sort gets a null pointer, and the array that was not passed must still
    // hold 0 to n - 1 afterwards.
    for (bool const withIndices : {true, false}) {
      for (bool const byColumn : {true, false}) {
        SCOPED_TRACE(testing::Message() << ascending << withIndices << byColumn);
        DeviceArray<T> const data(py.get<T>("x"));
        DeviceArray<double> const positions(py.get<double>("np.arange(n)"));
        DeviceArray<int> const columns(py.get<int>("c"));
        double* const indices = withIndices ? positions.data() : nullptr;
        if (byColumn) {
          SortMatrix::Invoker<T>()(data.data(), indices, columns.data(), data.size(), ascending);
          // The column numbers are sorted along with the values, and upwards even when the values
          // descend.
          EXPECT_TRUE(allIdentical(columns.read(), py.get<int>("np.sort(c)")));
        } else {
          SortVector::Invoker<T>()(data.data(), indices, data.size(), ascending);
        }
        // lexsort is stable and takes its last key as the first criterion, so c goes last.
        // Descending order negates the keys; reversing the result would reverse the ties too.
        py.run(std::string("order = np.lexsort([") + (ascending ? "keys" : "-keys") +
               (byColumn ? ", c])" : "])"));
        EXPECT_TRUE(allIdentical(data.read(), py.get<T>("x[order]")));
        EXPECT_TRUE(allIdentical(positions.read(), py.get<double>(withIndices ? "order" : "np.arange(n)")));
      }
    }
  }
}

TEST(Sorts, AreStableInBothDirections) {
  // r runs from -500 to 499. Capping the keys at 491 gives all the NaNs one key above the numbers,
  // so they tie as they do in the sort.
  checkAgainstNumPy<double>("np.where(r > 490, np.nan, r / 4)", "np.minimum(r, 491)");
  checkAgainstNumPy<double2>("np.where(r > 490, np.nan, (r + 500) * 1j)", "np.minimum(r, 491)");
  // The shifts move the differences into the high bits: 500 * 2^53 is below 2^62 and fits. In the
  // unsigned case r + 500 is below 2^10, so the largest values use the top bit and would be
  // negative if read as signed.
  checkAgainstNumPy<long long>("r << 53", "r");
  checkAgainstNumPy<unsigned long long>("(r + 500).astype('u8') << np.uint64(54)", "r");
}

// Zeros of both signs among other values, over several blocks of the CPU device's radix sort. With indices
// the zeros are equal and keep their order, by value and by column; without them -0 comes first.
TEST(Sorts, KeepZerosInOrderOnlyWithIndices) {
  std::mt19937_64 random(3);
  Doubles values(300000);
  std::vector<int> columns(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // One value in eight is drawn as -0, one as +0 and one as NaN. The rest are whole numbers from
    // -100 to 99, which repeat often and add a few more +0.
    auto const pick = random() % 8;
    values[i] = pick == 0   ? -0.0
                : pick == 1 ? 0.0
                : pick == 2 ? nan
                            : static_cast<double>(random() % 200) - 100;
    columns[i] = static_cast<int>(random() % 4);
  }
  // Builds a strict order in which -0 equals 0. If just one operand is NaN, it comes first when
  // descending and last when ascending; two NaNs are equal.
  auto const before = [&](bool ascending) {
    return [ascending](double a, double b) {
      if (std::isnan(a) || std::isnan(b)) return std::isnan(a) != std::isnan(b) && std::isnan(a) != ascending;
      return ascending ? a < b : b < a;
    };
  };
  for (bool const ascending : {true, false}) {
    SCOPED_TRACE(ascending);
    Doubles expectedOrder(values.size());
    std::iota(expectedOrder.begin(), expectedOrder.end(), 1);
    // Sorts the positions by the values they point to, taking off 1 to index from 0.
    std::ranges::stable_sort(expectedOrder, before(ascending),
                             [&](double i) { return values[static_cast<size_t>(i) - 1]; });
    EXPECT_EQ(orderOf(values, ascending), expectedOrder);

    Doubles expected = values;
    std::ranges::stable_sort(expected, [&](double a, double b) {
      // Without positions, zeros of unlike sign are ordered: -0 first when ascending, +0 first
      // when descending.
      if (a == 0 && b == 0) return std::signbit(a) != std::signbit(b) && std::signbit(a) == ascending;
      return before(ascending)(a, b);
    });
    EXPECT_TRUE(allIdentical(sorted(values, ascending), expected));
  }

  Doubles byColumn(values.size());
  std::iota(byColumn.begin(), byColumn.end(), 1);
  // The order expected of SortMatrix: column first, then value, and for ties the original place,
  // which the stable sort keeps.
  std::ranges::stable_sort(byColumn, [&](double i, double j) {
    auto const a = static_cast<size_t>(i) - 1, b = static_cast<size_t>(j) - 1;
    return columns[a] != columns[b] ? columns[a] < columns[b] : before(true)(values[a], values[b]);
  });
  DeviceArray<double> const data(values);
  Doubles positions(values.size());
  std::iota(positions.begin(), positions.end(), 1);
  DeviceArray<double> const given(positions);
  DeviceArray<int> const columnNumbers(columns);
  SortMatrix::Invoker<double>()(data.data(), given.data(), columnNumbers.data(), values.size(), true);
  EXPECT_EQ(given.read(), byColumn);
}

TEST(IsSorted, AllowsNaNsOnlyAtTheEnd) {
  // Ties pass, so {0, -0.0} is sorted, and so is a run of NaNs at the end.
  for (Doubles const& values : {Doubles{}, {nan}, {1, 2, 2, nan, nan}, {0, -0.0}})
    EXPECT_TRUE(isSorted<double>(values));
  for (Doubles const& values : {Doubles{1, nan, 2}, {nan, 1}, {1, 3, 2}})
    EXPECT_FALSE(isSorted<double>(values));
  EXPECT_TRUE(isSorted<float2>({{1, 0}, {nan, 0}, {0, nan}}));
  EXPECT_FALSE(isSorted<float2>({{nan, 0}, {1, 0}}));
  // The bytes 2 and 1 are both true and therefore equal as bool.
  EXPECT_TRUE(isSorted<bool>({0, 2, 1}));
  test::forEachType(MinMaxTypes{}, []<class T>() {
    EXPECT_TRUE(isSorted<T>(test::elements<T>({0, 1, 1})));
    EXPECT_FALSE(isSorted<T>(test::elements<T>({0, 1, 0})));
  });
  test::expectOperators(13, {"IsSortedVector"});
}

// Equal neighbours fail here, among them -0.0 and 0, which differ in sign but compare equal.
TEST(IsStronglySorted, RefusesTiesAndNaNs) {
  test::expectOperators(2, {"IsStronglySortedVector"});
  EXPECT_TRUE((isSorted<float, IsStronglySortedVector>({1, 2, 3})));
  for (Doubles const& values : {Doubles{1, 2, 2}, {1, nan}, {-0.0, 0}}) {
    EXPECT_FALSE((isSorted<double, IsStronglySortedVector>(values)));
  }
}

}  // namespace
}  // namespace gpuruntime
