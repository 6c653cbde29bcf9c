#include "platform/device/cpu/radix_sort.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/device/access.hpp"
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

// The bits in which some keys differ, on this thread.
template <class Key>
Key varyingBits(Key const* keys, std::size_t n) {
  Key any = 0, all = static_cast<Key>(~Key{0});
  for (std::size_t i = 0; i < n; ++i) {
    any |= keys[i];
    all &= keys[i];
  }
  return static_cast<Key>(any ^ all);
}

// The bits in which some keys differ, on all cores.
template <class Key>
Key varyingBitsOfAll(Key const* keys, std::size_t n) {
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

  Arrays at(std::size_t offset) const {
    return [&]<std::size_t... p>(std::index_sequence<p...>) {
      return Arrays{keys + offset, {std::get<p>(payloads) + offset...}};
    }
    (std::index_sequence_for<Payload...>());
  }

  std::tuple<Key, Payload...> get(std::size_t at) const {
    return std::apply(
        [&](auto*... arrays) {
          return std::tuple<Key, Payload...>{keys[at], arrays[at]...};
        },
        payloads);
  }

  void set(std::size_t at, std::tuple<Key, Payload...> const& element) const {
    keys[at] = std::get<0>(element);
    [&]<std::size_t... p>(std::index_sequence<p...>) {
      ((std::get<p>(payloads)[at] = std::get<p + 1>(element)), ...);
    }
    (std::index_sequence_for<Payload...>());
  }

  // Copies the first n elements past the caches, where the device has such stores.
  void stream(Arrays const& from, std::size_t n) const {
    streamArray(keys, from.keys, n);
    [&]<std::size_t... p>(std::index_sequence<p...>) {
      (streamArray(std::get<p>(payloads), std::get<p>(from.payloads), n), ...);
    }
    (std::index_sequence_for<Payload...>());
  }

  template <class T>
  static void streamArray(T* to, T const* from, std::size_t n) {
    if constexpr (sizeof(T) == 4 || sizeof(T) == 8) {
      for (std::size_t i = 0; i < n; ++i) device::storeStreaming(to + i, from[i]);
    } else {
      std::memcpy(to, from, n * sizeof(T));
    }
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

// One pass over the digit that `digit` takes from a key, on all cores. `places` has a row for each block.
// Returns where the keys of each digit begin, and n after the last; or nothing, without moving a key, if all
// keys have one digit.
template <class Key, class... Payload, class Digit>
std::vector<std::size_t> sortByDigit(Arrays<Key, Payload...> const& from, Arrays<Key, Payload...> const& to,
                                     std::size_t n, std::size_t radix, Digit const& digit,
                                     std::vector<std::size_t>& places) {
  std::size_t const blocks = blockCount(n);
  places.resize(blocks * radix);
  forEachBlock(n, [&](std::size_t b) {
    std::size_t* const counts = places.data() + b * radix;
    std::fill(counts, counts + radix, 0);
    auto const [begin, end] = block(b, n);
    for (std::size_t i = begin; i < end; ++i) ++counts[digit(from.keys[i])];
  });

  // A digit's keys go after those of smaller digits, and those of earlier blocks.
  std::vector<std::size_t> starts(radix + 1);
  auto const countEarlierBlocks = [&](std::size_t first, std::size_t last) {
    for (std::size_t d = first; d < last; ++d) {
      std::size_t earlier = 0;
      for (std::size_t b = 0; b < blocks; ++b) earlier += std::exchange(places[b * radix + d], earlier);
      starts[d] = earlier;
    }
  };
  parallelFor(radix, std::cref(countEarlierBlocks));
  if (std::find(starts.begin(), starts.end(), n) != starts.end()) return {};
  std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::size_t{0});

  forEachBlock(n, [&](std::size_t b) {
    std::size_t* const next = places.data() + b * radix;
    for (std::size_t d = 0; d < radix; ++d) next[d] += starts[d];
    auto const [begin, end] = block(b, n);
    for (std::size_t i = begin; i < end; ++i) to.move(next[digit(from.keys[i])]++, from, i);
  });
  return starts;
}

// Keys [begin, end) that agree on every bit from `top` up, in the keys or in the spare copy.
struct Range {
  std::size_t begin, end;
  unsigned top;
  bool inSpare;
};

// Ranges longer than this are split on all cores; shorter ones are sorted whole by one thread each. An array
// of up to 2^20 keys splits further, down to a block, so that no part that one thread sorts holds much more
// than its share: where the keys are doubles, one exponent can hold a quarter of them. (Measured on 15
// cores: 10^5 to 10^6 keys with a payload sort 1.2 to 1.8 times as fast; longer arrays gain nothing.)
constexpr std::size_t parallelLength = std::size_t{1} << 18;

std::size_t parallelLengthFor(std::size_t n) {
  if (n <= radixBlockLength || n > std::size_t{1} << 20) return parallelLength;
  static std::size_t const cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(n / (2 * cores), radixBlockLength, parallelLength);
}
// Ranges this short are sorted by insertion.
constexpr std::size_t insertionLength = 32;

// What a thread needs to sort ranges in its cache: the counts of a digit, and room for the keys and payloads
// of a range.
template <class Key, class... Payload>
struct Scratch {
  static constexpr std::size_t elementBytes = (sizeof(Key) + ... + sizeof(Payload));
  static constexpr std::size_t line = 64;

  explicit Scratch(std::size_t length)
      : memory(new unsigned char[length * elementBytes + (sizeof...(Payload) + 1) * line]) {}

  Arrays<Key, Payload...> arrays(std::size_t n) const {
    unsigned char* next = memory.get();
    auto const take = [&](std::size_t size) {
      unsigned char* const at = next;
      next += (n * size + line - 1) / line * line;
      return at;
    };
    return {reinterpret_cast<Key*>(take(sizeof(Key))),
            {reinterpret_cast<Payload*>(take(sizeof(Payload)))...}};
  }

  std::vector<std::uint32_t> counts;
  std::unique_ptr<unsigned char[]> memory;
};

// Sorts ranges. Those that fit in a core's cache, with the room they move into, are sorted there by LSD
// passes; longer ones are first split by their highest digit (an MSD pass), which keeps equal keys in their
// order as the LSD passes do. Sorted keys end in the caller's arrays.
template <class Key, class... Payload>
class Sorter {
 public:
  Sorter(Arrays<Key, Payload...> const& keys, Arrays<Key, Payload...> const& spare, Key flip, unsigned low)
      : keys_(keys), spare_(spare), flip_(flip), low_(low) {}

  // Splits the range by its highest digit, on all cores, and gives the parts to `next`; false if all its
  // keys have that digit, and then the range lost that digit and moved nowhere.
  template <class Next>
  bool split(Range& range, std::vector<std::size_t>& places, Next const& next) const {
    unsigned const width = std::min(maxDigitBits, range.top - low_), shift = range.top - width;
    std::size_t const radix = std::size_t{1} << width;
    Arrays<Key, Payload...> const from = in(range.inSpare).at(range.begin),
                                  to = in(!range.inSpare).at(range.begin);
    auto const starts = sortByDigit(from, to, range.end - range.begin, radix, digit(shift, radix), places);
    range.top = shift;
    if (starts.empty()) return false;
    for (std::size_t d = 0; d < radix; ++d) {
      if (starts[d] < starts[d + 1])
        next(Range{range.begin + starts[d], range.begin + starts[d + 1], shift, !range.inSpare});
    }
    return true;
  }

  // Sorts the range on this thread.
  void sort(Range range, Scratch<Key, Payload...>& scratch) const {
    while (true) {
      std::size_t const n = range.end - range.begin;
      if (n * elementBytes <= radixCacheBytes || range.top == low_) return sortInCache(range, scratch);
      unsigned const width = std::min(maxDigitBits, range.top - low_), shift = range.top - width;
      std::size_t const radix = std::size_t{1} << width;
      Arrays<Key, Payload...> const from = in(range.inSpare).at(range.begin),
                                    to = in(!range.inSpare).at(range.begin);
      std::vector<std::size_t> starts(radix);
      range.top = shift;
      if (!countDigits(from, n, digit(shift, radix), starts)) continue;
      scatter(from, to, n, digit(shift, radix), starts.data());
      // Each digit's keys now end where the next digit's begin.
      std::size_t begin = 0;
      for (std::size_t const end : starts) {
        if (begin < end) sort({range.begin + begin, range.begin + end, shift, !range.inSpare}, scratch);
        begin = end;
      }
      return;
    }
  }

 private:
  static constexpr std::size_t elementBytes = Scratch<Key, Payload...>::elementBytes;

  Arrays<Key, Payload...> const& in(bool spare) const { return spare ? spare_ : keys_; }

  auto digit(unsigned shift, std::size_t radix) const {
    return [flip = flip_, shift, mask = radix - 1](Key key) -> std::size_t {
      return (static_cast<Key>(key ^ flip) >> shift) & mask;
    };
  }

  // Puts in `starts` where the keys of each digit begin; false if all keys have one digit.
  template <class Digit, class Count>
  static bool countDigits(Arrays<Key, Payload...> const& from, std::size_t n, Digit const& digit,
                          std::vector<Count>& starts) {
    std::fill(starts.begin(), starts.end(), 0);
    for (std::size_t i = 0; i < n; ++i) ++starts[digit(from.keys[i])];
    if (starts[digit(from.keys[0])] == n) return false;
    std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), Count{0});
    return true;
  }

  template <class Digit, class Count>
  static void scatter(Arrays<Key, Payload...> const& from, Arrays<Key, Payload...> const& to, std::size_t n,
                      Digit const& digit, Count* starts) {
    for (std::size_t i = 0; i < n; ++i) to.move(starts[digit(from.keys[i])]++, from, i);
  }

  // LSD passes between the range's places in the keys and in the spare copy, which stay in the cache while
  // they run. The last goes to the thread's scratch arrays, and from there to the keys in order, past the
  // caches.
  void sortInCache(Range range, Scratch<Key, Payload...>& scratch) const {
    std::size_t const n = range.end - range.begin;
    unsigned const bits = range.top - low_;
    Arrays<Key, Payload...> const result = keys_.at(range.begin);
    if (n <= insertionLength || bits == 0) {
      if (range.inSpare) result.stream(spare_.at(range.begin), n);
      if (bits != 0) insertionSort(result, n);
      return;
    }
    unsigned const widest = std::clamp<unsigned>(std::bit_width(n), 4, maxDigitBits);
    unsigned const passes = (bits + widest - 1) / widest, width = (bits + passes - 1) / passes;
    std::size_t const radix = std::size_t{1} << width;
    Key const varying = varyingBits(in(range.inSpare).keys + range.begin, n);
    unsigned shifts[sizeof(Key) * 8], count = 0;
    for (unsigned pass = 0; pass < passes; ++pass) {
      unsigned const shift = low_ + pass * width;
      if (((varying >> shift) & (radix - 1)) != 0) shifts[count++] = shift;
    }
    if (count == 0) {
      if (range.inSpare) result.stream(spare_.at(range.begin), n);
      return;
    }
    scratch.counts.resize(radix);
    Arrays<Key, Payload...> const last = scratch.arrays(n);
    for (unsigned pass = 0; pass < count; ++pass) {
      auto const byDigit = digit(shifts[pass], radix);
      Arrays<Key, Payload...> const from = in(range.inSpare).at(range.begin),
                                    to = pass + 1 == count ? last : in(!range.inSpare).at(range.begin);
      countDigits(from, n, byDigit, scratch.counts);
      scatter(from, to, n, byDigit, scratch.counts.data());
      range.inSpare = !range.inSpare;
    }
    result.stream(last, n);
  }

  // Moves each key down past the greater ones before it.
  void insertionSort(Arrays<Key, Payload...> const& at, std::size_t n) const {
    for (std::size_t i = 1; i < n; ++i) {
      auto const element = at.get(i);
      Key const key = static_cast<Key>(std::get<0>(element) ^ flip_);
      std::size_t j = i;
      for (; j > 0 && static_cast<Key>(at.keys[j - 1] ^ flip_) > key; --j) at.move(j, at, j - 1);
      at.set(j, element);
    }
  }

  Arrays<Key, Payload...> keys_, spare_;
  Key flip_;
  unsigned low_;
};

template <class Key, class... Payload>
void sortAs(std::size_t n, Key flip, Key* keys, Payload*... payloads) {
  Key const varying = varyingBitsOfAll(keys, n);
  if (varying == 0) return;
  unsigned const low = std::countr_zero(varying), high = std::bit_width(varying);

  SpareArrays<Key, Payload...> const spare(n);
  Sorter<Key, Payload...> const sorter({keys, {payloads...}}, spare.arrays, flip, low);
  // Long ranges are split on all cores until every part is short enough for one thread.
  std::vector<Range> longer{{0, n, high, false}}, shorter;
  std::vector<std::size_t> places;
  std::size_t const splitLength = parallelLengthFor(n);
  while (!longer.empty()) {
    Range range = longer.back();
    longer.pop_back();
    if (range.end - range.begin <= splitLength || range.top == low) {
      shorter.push_back(range);
    } else if (!sorter.split(range, places, [&](Range const& part) { longer.push_back(part); })) {
      longer.push_back(range);
    }
  }
  auto const sortShorter = [&](std::size_t first, std::size_t last) {
    Scratch<Key, Payload...> scratch(std::min(n, radixCacheBytes / Scratch<Key, Payload...>::elementBytes));
    for (std::size_t r = first; r < last; ++r) sorter.sort(shorter[r], scratch);
#if VX_STREAMING_STORES
    _mm_sfence();  // before another thread may read what was streamed
#endif
  };
  parallelFor(shorter.size(), std::cref(sortShorter));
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
  std::size_t const cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t const scratch =
      std::min(n * element, radixCacheBytes) + 3 * 64 + (sizeof(std::uint32_t) << maxDigitBits);
  return n * element + counts * sizeof(std::size_t) + 2 * blockCount(n) * keys.bytes + cores * scratch;
}

}  // namespace device::cpu
