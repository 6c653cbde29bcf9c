#include "platform/device/cpu/radix_sort.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/device/cpu/internal.hpp"

namespace device::cpu {
namespace {

struct Bytes16 {
  unsigned long long words[2];
};

constexpr unsigned maxDigitBits = 11;

std::size_t blockCount(std::size_t n) { return (n + radixBlockLength - 1) / radixBlockLength; }

struct Block {
  std::size_t begin, end;
};

Block block(std::size_t b, std::size_t n) {
  return {b * radixBlockLength, std::min(n, (b + 1) * radixBlockLength)};
}

// Calls f(b) for every block, on all cores.
template <class F>
void forEachBlock(std::size_t n, F const& f) {
  auto const run = [&](std::size_t begin, std::size_t end) {
    for (std::size_t b = begin; b < end; ++b) f(b);
  };
  parallelFor(blockCount(n), std::cref(run));
}

// The bits in which some keys differ.
template <class Key>
Key varyingBits(Key const* keys, std::size_t n) {
  std::vector<Key> ors(blockCount(n)), ands(blockCount(n));
  forEachBlock(n, [&](std::size_t b) {
    auto const [begin, end] = block(b, n);
    Key any = 0, all = static_cast<Key>(~Key{0});
    for (std::size_t i = begin; i < end; ++i) {
      any |= keys[i];
      all &= keys[i];
    }
    ors[b] = any;
    ands[b] = all;
  });
  Key any = 0, all = static_cast<Key>(~Key{0});
  for (std::size_t b = 0; b < ors.size(); ++b) {
    any |= ors[b];
    all &= ands[b];
  }
  return static_cast<Key>(any ^ all);
}

// The keys and payloads that a pass reads, or those that it writes.
template <class Key, class... Payload>
struct Arrays {
  Key* keys;
  std::tuple<Payload*...> payloads;

  void move(std::size_t to, Arrays const& from, std::size_t at) const {
    keys[to] = from.keys[at];
    [&]<std::size_t... p>(std::index_sequence<p...>) {
      ((std::get<p>(payloads)[to] = std::get<p>(from.payloads)[at]), ...);
    }
    (std::index_sequence_for<Payload...>());
  }

  void copyBlock(Arrays const& from, Block range) const {
    std::size_t const count = range.end - range.begin;
    std::memcpy(keys + range.begin, from.keys + range.begin, count * sizeof(Key));
    [&]<std::size_t... p>(std::index_sequence<p...>) {
      (std::memcpy(std::get<p>(payloads) + range.begin, std::get<p>(from.payloads) + range.begin,
                   count * sizeof(Payload)),
       ...);
    }
    (std::index_sequence_for<Payload...>());
  }
};

struct Free {
  void operator()(void* memory) const { std::free(memory); }
};

// Room for a copy of the keys and the payloads, in one allocation.
template <class Key, class... Payload>
struct SpareArrays {
  static constexpr std::size_t line = 64;

  explicit SpareArrays(std::size_t n) {
    // Beyond this no allocation succeeds, and the sums below could wrap.
    if (n > (std::size_t{1} << 48) / (sizeof(Key) + (sizeof(Payload) + ... + 0))) throw std::bad_alloc();
    std::size_t bytes = 0;
    auto const reserve = [&](std::size_t size) {
      return std::exchange(bytes, bytes + (n * size + line - 1) / line * line);
    };
    std::size_t const keys = reserve(sizeof(Key));
    std::size_t const payloads[] = {reserve(sizeof(Payload))..., 0};
    if (admit(Call::Allocation) != cudaSuccess) throw std::bad_alloc();
    memory.reset(allocateAligned(bytes));
    if (!memory) throw std::bad_alloc();
    auto* const base = static_cast<unsigned char*>(memory.get());
    arrays.keys = reinterpret_cast<Key*>(base + keys);
    [&]<std::size_t... p>(std::index_sequence<p...>) {
      arrays.payloads = {reinterpret_cast<Payload*>(base + payloads[p])...};
    }
    (std::index_sequence_for<Payload...>());
  }

  std::unique_ptr<void, Free> memory;
  Arrays<Key, Payload...> arrays{};
};

// One pass over the digit that `digit` takes from a key. `places` has a row for each block.
template <class Key, class... Payload, class Digit>
void sortByDigit(Arrays<Key, Payload...> const& from, Arrays<Key, Payload...> const& to, std::size_t n,
                 std::size_t radix, Digit const& digit, std::vector<std::size_t>& places) {
  forEachBlock(n, [&](std::size_t b) {
    std::size_t* const counts = places.data() + b * radix;
    std::fill(counts, counts + radix, 0);
    auto const [begin, end] = block(b, n);
    for (std::size_t i = begin; i < end; ++i) ++counts[digit(from.keys[i])];
  });

  // A digit's keys go after those of smaller digits, and those of earlier blocks.
  std::size_t const blocks = blockCount(n);
  std::vector<std::size_t> starts(radix);
  auto const countEarlierBlocks = [&](std::size_t first, std::size_t last) {
    for (std::size_t d = first; d < last; ++d) {
      std::size_t earlier = 0;
      for (std::size_t b = 0; b < blocks; ++b) earlier += std::exchange(places[b * radix + d], earlier);
      starts[d] = earlier;
    }
  };
  parallelFor(radix, std::cref(countEarlierBlocks));
  std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::size_t{0});

  forEachBlock(n, [&](std::size_t b) {
    std::size_t* const next = places.data() + b * radix;
    for (std::size_t d = 0; d < radix; ++d) next[d] += starts[d];
    auto const [begin, end] = block(b, n);
    for (std::size_t i = begin; i < end; ++i) to.move(next[digit(from.keys[i])]++, from, i);
  });
}

template <class Key, class... Payload>
void sortAs(std::size_t n, Key flip, Key* keys, Payload*... payloads) {
  Key const varying = varyingBits(keys, n);
  if (varying == 0) return;
  unsigned const low = std::countr_zero(varying), bits = std::bit_width(varying) - low;
  unsigned const passes = (bits + maxDigitBits - 1) / maxDigitBits, width = (bits + passes - 1) / passes;
  std::size_t const radix = std::size_t{1} << width;

  SpareArrays<Key, Payload...> const spare(n);
  std::vector<std::size_t> places(blockCount(n) * radix);
  Arrays<Key, Payload...> from{keys, {payloads...}}, to = spare.arrays;

  for (unsigned pass = 0; pass < passes; ++pass) {
    unsigned const shift = low + pass * width;
    if (((varying >> shift) & (radix - 1)) == 0) continue;
    auto const digit = [=](Key key) { return (static_cast<Key>(key ^ flip) >> shift) & (radix - 1); };
    sortByDigit(from, to, n, radix, digit, places);
    std::swap(from, to);
  }
  if (from.keys == keys) return;
  Arrays<Key, Payload...> const original{keys, {payloads...}};
  forEachBlock(n, [&](std::size_t b) { original.copyBlock(from, block(b, n)); });
}

// Calls f with the unsigned type of `bytes`, or Bytes16.
template <class F>
void withWord(std::size_t bytes, F const& f) {
  switch (bytes) {
    case 1: return f(std::type_identity<unsigned char>());
    case 2: return f(std::type_identity<unsigned short>());
    case 4: return f(std::type_identity<unsigned>());
    case 8: return f(std::type_identity<unsigned long long>());
    case 16: return f(std::type_identity<Bytes16>());
    default:
      throw std::invalid_argument("a radix sort cannot move elements of " + std::to_string(bytes) + " bytes");
  }
}

void checkArrays(SortKeys keys, std::span<SortPayload const> payloads) {
  if (keys.bytes > sizeof(unsigned long long) || !std::has_single_bit(keys.bytes))
    throw std::invalid_argument("a radix sort has no keys of " + std::to_string(keys.bytes) + " bytes");
  if (payloads.size() > maxSortPayloads)
    throw std::invalid_argument("a radix sort moves at most " + std::to_string(maxSortPayloads) +
                                " payloads");
  for (SortPayload const& payload : payloads) withWord(payload.bytes, [](auto) {});
}

}  // namespace

void radixSort(SortKeys keys, std::size_t n, std::span<SortPayload const> payloads) {
  checkArrays(keys, payloads);
  if (n < 2) return;
  withWord(keys.bytes, [&]<class Key>(std::type_identity<Key>) {
    if constexpr (std::is_integral_v<Key>) {
      Key const flip = keys.isSigned ? static_cast<Key>(Key{1} << (8 * sizeof(Key) - 1)) : Key{0};
      Key* const data = static_cast<Key*>(keys.data);
      if (payloads.empty()) return sortAs(n, flip, data);
      withWord(payloads[0].bytes, [&]<class First>(std::type_identity<First>) {
        auto* const first = static_cast<First*>(payloads[0].data);
        if (payloads.size() == 1) return sortAs(n, flip, data, first);
        withWord(payloads[1].bytes, [&]<class Second>(std::type_identity<Second>) {
          sortAs(n, flip, data, first, static_cast<Second*>(payloads[1].data));
        });
      });
    }
  });
}

std::size_t radixSortBytes(SortKeys keys, std::size_t n, std::span<SortPayload const> payloads) {
  checkArrays(keys, payloads);
  if (n < 2) return 0;
  std::size_t element = keys.bytes;
  for (SortPayload const& payload : payloads) element += payload.bytes;
  std::size_t const counts = (blockCount(n) + 1) << maxDigitBits;
  return n * element + counts * sizeof(std::size_t) + 2 * blockCount(n) * keys.bytes;
}

}  // namespace device::cpu
