#include "platform/device/cpu/radix_sort.hpp"

#include "platform/device/thrust.hpp"

#include <thrust/iterator/zip_iterator.h>
#include <thrust/sort.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <stdexcept>

#include "tests/support/device.hpp"

namespace {

using device::cpu::radixBlockLength, device::cpu::radixSort, device::cpu::SortPayload;

constexpr std::size_t lengths[] = {
    0, 1, 2, 3, 1000, radixBlockLength - 1, radixBlockLength, radixBlockLength + 1, 3 * radixBlockLength + 5};

// Few distinct keys, so that most have equals, spread over all bits of the type; or, with `narrow`, keys that
// differ only in a few middle bits, so that most passes are skipped.
template <class Key>
std::vector<Key> randomKeys(std::size_t n, std::uint64_t seed, bool narrow = false) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> pool(narrow ? 8 : 50);
  for (auto& bits : pool) bits = narrow ? (random() % 8) << 5 | 0xF00F0000F00F0000u : random();
  std::vector<Key> keys(n);
  for (Key& key : keys) key = static_cast<Key>(pool[random() % pool.size()]);
  return keys;
}

// Equal keys keep their order; the payloads say where each key was.
template <class Key>
std::vector<std::uint32_t> stableOrder(std::vector<Key> const& keys) {
  std::vector<std::uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return keys[a] < keys[b]; });
  return order;
}

struct Wide {
  std::uint64_t low, high;
  bool operator==(Wide const&) const = default;
};

template <class Key>
void expectSortedWithPayloads(std::vector<Key> keys) {
  auto const order = stableOrder(keys);
  std::vector<std::uint32_t> where(keys.size());
  std::iota(where.begin(), where.end(), 0u);
  std::vector<Wide> wide(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) wide[i] = {~i, i * 3};
  std::vector<Key> sortedKeys(keys.size());
  std::vector<Wide> sortedWide(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    sortedKeys[i] = keys[order[i]];
    sortedWide[i] = wide[order[i]];
  }

  std::vector<Key> alone = keys;
  radixSort({alone.data(), sizeof(Key), std::is_signed_v<Key>}, alone.size(), {});
  EXPECT_EQ(alone, sortedKeys);

  SortPayload const payloads[] = {{where.data(), sizeof where[0]}, {wide.data(), sizeof wide[0]}};
  radixSort({keys.data(), sizeof(Key), std::is_signed_v<Key>}, keys.size(), payloads);
  EXPECT_EQ(keys, sortedKeys);
  EXPECT_EQ(where, order);
  EXPECT_TRUE(wide == sortedWide);
}

template <class... Key>
void forEachKeyType(auto const& check) {
  (check(Key()), ...);
}

TEST(RadixSort, IsStableForEveryWidthAndLength) {
  forEachKeyType<std::uint8_t, std::int8_t, std::uint16_t, std::int16_t, std::uint32_t, std::int32_t,
                 std::uint64_t, std::int64_t>([]<class Key>(Key) {
    for (std::size_t const n : lengths) {
      SCOPED_TRACE(testing::Message()
                   << sizeof(Key) << " bytes, signed " << std::is_signed_v<Key> << ", n " << n);
      expectSortedWithPayloads(randomKeys<Key>(n, n));
      expectSortedWithPayloads(randomKeys<Key>(n, n, true));
    }
  });
}

// Keys whose top bits (from bit 40) say which part of the sort each falls in, shuffled; below them, random
// bits under 2^lowBits.
std::vector<std::uint64_t> keysInParts(std::vector<std::size_t> const& partLengths, unsigned lowBits,
                                       std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> keys;
  for (std::size_t part = 0; part < partLengths.size(); ++part) {
    for (std::size_t i = 0; i < partLengths[part]; ++i)
      keys.push_back(std::uint64_t{part} << 40 | random() % (std::uint64_t{1} << lowBits));
  }
  std::shuffle(keys.begin(), keys.end(), random);
  return keys;
}

// A part that just fits in a core's cache is sorted there; one a key longer is split again first, and a
// part all of whose keys share the next digit skips it. Keys alone take 8 bytes each, with the payloads 28.
TEST(RadixSort, SortsPartsAroundTheCacheLimit) {
  for (std::size_t const element : {8u, 28u}) {
    std::size_t const limit = device::cpu::radixCacheBytes / element;
    for (std::size_t const length : {limit - 1, limit, limit + 1}) {
      SCOPED_TRACE(testing::Message() << "parts of " << length << ", elements of " << element << " bytes");
      expectSortedWithPayloads(keysInParts({1, length, 2 * limit + 3, 40}, 20, length));
    }
  }
  // Long enough that its parts are split on all cores, where the second part's next digit is the same for
  // all of its keys.
  expectSortedWithPayloads(keysInParts({1000, (std::size_t{1} << 18) + 5, 7}, 19, 11));
  // All keys in one part.
  expectSortedWithPayloads(keysInParts({3 * radixBlockLength}, 19, 12));
}

TEST(RadixSort, MovesPayloadsOfEveryWidth) {
  auto const keys = randomKeys<std::uint32_t>(radixBlockLength + 7, 3);
  auto const order = stableOrder(keys);
  auto const check = [&]<class T>(T) {
    std::vector<T> payload(keys.size()), expected(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) payload[i] = static_cast<T>(i * 2654435761u);
    for (std::size_t i = 0; i < keys.size(); ++i) expected[i] = payload[order[i]];
    auto sorted = keys;
    SortPayload const arrays[] = {{payload.data(), sizeof(T)}};
    radixSort({sorted.data(), sizeof sorted[0], false}, sorted.size(), arrays);
    EXPECT_EQ(payload, expected) << sizeof(T);
  };
  check(std::uint8_t());
  check(std::uint16_t());
  check(double());
}

TEST(RadixSort, RefusesWhatItCannotSort) {
  std::uint32_t keys[4] = {3, 2, 1, 0};
  SortPayload const three[] = {{keys, 4}, {keys, 4}, {keys, 4}};
  SortPayload const odd[] = {{keys, 3}};
  EXPECT_THROW(radixSort({keys, 3, false}, 4, {}), std::invalid_argument);
  EXPECT_THROW(radixSort({keys, 16, false}, 4, {}), std::invalid_argument);
  EXPECT_THROW(radixSort({keys, 4, false}, 4, three), std::invalid_argument);
  EXPECT_THROW(radixSort({keys, 4, false}, 4, odd), std::invalid_argument);
  EXPECT_EQ(keys[0], 3u);
}

TEST(RadixSort, SaysWhatMemoryItHolds) {
  std::size_t const n = std::size_t{1} << 24;
  SortPayload const indices[] = {{nullptr, 8}};
  std::size_t const bytes = device::cpu::radixSortBytes({nullptr, 8, false}, n, indices);
  EXPECT_GE(bytes, 16 * n);
  EXPECT_LE(bytes, 16 * n + n / 2);
  EXPECT_EQ(device::cpu::radixSortBytes({nullptr, 4, true}, 1, {}), 0u);
}

// Ten million keys, and the result checked in one walk: ordered, stable, and every key where its payload
// says.
TEST(RadixSort, SortsTenMillionKeys) {
  std::size_t const n = 10'000'000;
  std::mt19937_64 random(5);
  std::vector<std::uint64_t> keys(n);
  for (auto& key : keys) key = random() >> (random() % 64);
  auto const original = keys;
  std::vector<std::uint32_t> where(n);
  std::iota(where.begin(), where.end(), 0u);
  SortPayload const payloads[] = {{where.data(), sizeof where[0]}};
  radixSort({keys.data(), sizeof keys[0], false}, n, payloads);
  std::vector<bool> seen(n);
  bool inOrder = true, inPlace = true, stable = true;
  for (std::size_t i = 0; i < n; ++i) {
    inPlace = inPlace && where[i] < n && !seen[where[i]] && original[where[i]] == keys[i];
    if (where[i] < n) seen[where[i]] = true;
    if (i == 0) continue;
    inOrder = inOrder && keys[i - 1] <= keys[i];
    stable = stable && (keys[i - 1] != keys[i] || where[i - 1] < where[i]);
  }
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(inPlace);
  EXPECT_TRUE(stable);
}

// Thrust's sorts of integer keys in their default order come here; signed ones sort by their value.
TEST(RadixSort, ServesThrust) {
  std::vector<int> const keys = randomKeys<int>(radixBlockLength + 3, 9);
  auto const order = stableOrder(keys);
  test::DeviceArray<int> const sorted(keys), alone(keys);
  test::DeviceArray<double> values(order.size()), more(order.size());
  std::vector<double> positions(order.begin(), order.end());
  std::iota(positions.begin(), positions.end(), 0.0);
  test::check(cudaMemcpy(values.data(), positions.data(), positions.size() * 8, cudaMemcpyHostToDevice));
  test::check(cudaMemcpy(more.data(), positions.data(), positions.size() * 8, cudaMemcpyHostToDevice));

  // Thrust's own sorts take no memory from the device, the radix sort one allocation each.
  auto const allocations = device::cpu::callCount(device::cpu::Call::Allocation);
  auto const zipped = thrust::make_zip_iterator(thrust::make_tuple(values.data(), more.data()));
  thrust::stable_sort_by_key(device::thrustPolicy(), sorted.data(), sorted.data() + keys.size(), zipped);
  thrust::stable_sort(device::thrustPolicy(), alone.data(), alone.data() + keys.size());
  EXPECT_EQ(device::cpu::callCount(device::cpu::Call::Allocation), allocations + 2);

  std::vector<int> expected(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) expected[i] = keys[order[i]];
  EXPECT_EQ(sorted.read(), expected);
  EXPECT_EQ(alone.read(), expected);
  std::vector<double> const expectedPositions(order.begin(), order.end());
  EXPECT_EQ(values.read(), expectedPositions);
  EXPECT_EQ(more.read(), expectedPositions);
}

TEST(RadixSort, FailsAsThrustDoesAndMovesNothing) {
  std::vector<unsigned> const keys{3, 1, 2};
  test::DeviceArray<unsigned> const sorted(keys);
  {
    device::cpu::ScopedFailure const failure(device::cpu::Call::Allocation, 0, cudaErrorMemoryAllocation);
    EXPECT_THROW(thrust::stable_sort(device::thrustPolicy(), sorted.data(), sorted.data() + 3),
                 thrust::system::detail::bad_alloc);
  }
  EXPECT_EQ(cudaGetLastError(), cudaErrorMemoryAllocation);
  EXPECT_EQ(sorted.read(), keys);
}

}  // namespace
