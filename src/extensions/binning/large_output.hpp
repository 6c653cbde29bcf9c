// How the loops write bin indices into an output far larger than the last-level cache.
//
// Such an output is a fresh array, whose pages the system supplies and clears on their first store, each huge
// page at once. Ordinary stores would then read every line of the output into the cache before writing it,
// and write it back later, long after the clearing has pushed it out: stores that bypass the cache write
// each line once and read none. The work is cut at the output's huge pages, so that each page is cleared and
// written by one thread, right after another; a page that two threads share makes one wait while the other
// clears it. Smaller outputs keep ordinary stores, for their callers read them from the cache.
//
// The values written are the same either way; only where they pass through differs.

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace binning {

// Outputs of at least this many bytes bypass the cache: twice the largest last-level cache of the machines
// that run these bundles, so that no output that the cache could hold pays for it.
inline constexpr std::size_t kLeastBytesPastTheCache = std::size_t{64} << 20;

inline bool writesPastTheCache(std::size_t elements) {
  return elements >= kLeastBytesPastTheCache / sizeof(double);
}

// Stores that keep the output in the cache; the bundles' loops write through them by default.
struct CachedStores {
  static constexpr bool kBypassCache = false;
  static void put(double* at, double value) { *at = value; }
  static void finish() {}
};

// Stores that bypass it, eight bytes at a time, so that any element may start or end a range. The processor
// gathers a line of them before it writes the line. They are ordered with no other store: finish() must
// follow the last of a range before any other thread may read it.
struct StreamedStores {
  static constexpr bool kBypassCache = true;
#if defined(__SSE2__) && defined(__x86_64__)
  static void put(double* at, double value) {
    _mm_stream_si64(reinterpret_cast<long long*>(at), std::bit_cast<long long>(value));
  }
  static void finish() { _mm_sfence(); }
#else
  static void put(double* at, double value) { *at = value; }
  static void finish() {}
#endif
};

// The pieces of [0, n) that end where the huge pages of an output of n doubles end: the first may be
// shorter, and so may the last.
class OutputPages {
 public:
  static constexpr std::size_t kPageBytes = std::size_t{2} << 20;
  static constexpr std::size_t kPageElements = kPageBytes / sizeof(double);

  OutputPages(double const* output, std::size_t n)
      : n_(n),
        first_(firstPageEnd(output, n)),
        count_((first_ > 0) + (n - first_ + kPageElements - 1) / kPageElements) {}

  std::size_t count() const { return count_; }
  std::size_t begin(std::size_t piece) const { return piece == 0 ? 0 : end(piece - 1); }
  std::size_t end(std::size_t piece) const {
    std::size_t const whole = first_ > 0 ? piece : piece + 1;
    std::size_t const at = first_ + whole * kPageElements;
    return at < n_ ? at : n_;
  }

 private:
  // How many elements lie before the first page boundary, at most n.
  static std::size_t firstPageEnd(double const* output, std::size_t n) {
    std::uintptr_t const address = reinterpret_cast<std::uintptr_t>(output);
    std::size_t const before = (kPageBytes - address % kPageBytes) % kPageBytes / sizeof(double);
    return before < n ? before : n;
  }

  std::size_t n_;
  std::size_t first_;
  std::size_t count_;
};

}  // namespace binning
