// Widens UTF-8 to UTF-16 as the data store's stream delivers it: a character beyond the Basic Multilingual
// Plane becomes the one unit U+001A, and a malformed sequence U+FFFD, as the stream's decoder makes them. It
// stops where the input's end cuts a character, and leaves those bytes to the decoder, which keeps them for
// the next block. Nothing here has state.
//
// Where the compiler may use SSSE3 and SSE4.1, characters of any length are widened sixteen input
// bytes at a time. A window of characters of up to three bytes makes a unit at every byte from the bytes
// before it and keeps those of the bytes that end a character; in a window with longer ones, which bytes
// begin a character picks, from a table, how the bytes of each character are gathered into a lane of their
// own. Tests of the bytes, or of the lanes' values, check every character of the window at once. Elsewhere,
// and for a window that holds anything else, malformed bytes included, one character is widened at a time.
// Both ways give the same units for the same bytes; `widen<false>` is the second way alone.

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSSE3__) && defined(__SSE4_1__)
#include <immintrin.h>
#define STOREFS_UTF8_WINDOWS 1
#else
#define STOREFS_UTF8_WINDOWS 0
#endif

namespace storefs::fileutils::utf8 {

inline constexpr char16_t kSubstitute = u'\x1A';
inline constexpr bool kWindows = STOREFS_UTF8_WINDOWS != 0;

inline bool isContinuation(char byte) { return (byte & 0xC0) == 0x80; }

// Widens the ASCII bytes that `in` starts with, as far as there is room, and answers how many there were.
// Most text is mostly ASCII, so sixteen bytes are widened at once and then tested for a high bit; the units
// of the bytes after the first non-ASCII one are written too, but only where there is room.
inline std::size_t widenAscii(char const* in, char const* inEnd, char16_t* out, char16_t const* outEnd) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest of a word");
  constexpr std::size_t kStretch = 16;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  // GCC and Clang both take vectors of this kind.
  using Bytes = unsigned char __attribute__((vector_size(kStretch)));
  using Units = char16_t __attribute__((vector_size(kStretch * sizeof(char16_t))));

  auto const room = static_cast<std::size_t>(std::min<std::ptrdiff_t>(inEnd - in, outEnd - out));
  std::size_t done = 0;
  for (; room - done >= kStretch; done += kStretch) {
    Bytes bytes;
    std::memcpy(&bytes, in + done, sizeof bytes);
    Units const units = __builtin_convertvector(bytes, Units);
    std::memcpy(out + done, &units, sizeof units);

    std::uint64_t halves[2];
    std::memcpy(halves, in + done, sizeof halves);
    std::uint64_t const low = halves[0] & kHighBits;
    std::uint64_t const high = halves[1] & kHighBits;
    if ((low | high) != 0) {
      // Without a branch: the count of zero bits is 64 for a word without a high bit.
      auto const inLow = static_cast<std::size_t>(std::countr_zero(low)) / 8;
      return done + inLow + (low == 0) * (static_cast<std::size_t>(std::countr_zero(high)) / 8);
    }
  }
  for (; done < room && static_cast<unsigned char>(in[done]) < 0x80; ++done) {
    out[done] = static_cast<unsigned char>(in[done]);
  }
  return done;
}

struct Character {
  char16_t unit;
  std::size_t length;  // 0 if the end cuts it
};

inline constexpr char16_t kReplacement = u'\xFFFD';

// The character of two to four bytes that `in` starts with, or the malformed bytes there, as the decoder and
// the substitution of pairs make them: a malformed sequence becomes one U+FFFD for its longest start that
// could begin a character, or for its first byte.
inline Character character(char const* in, char const* end) {
  // For each lead byte, its character's length and the range of its second byte; the others are
  // continuations. The ranges leave out overlong characters, surrogates and those beyond U+10FFFF.
  struct Lead {
    std::uint8_t length, least, most;
  };
  static constexpr auto kLeads = [] {
    std::array<Lead, 256> leads{};  // length 0: no lead byte
    for (unsigned byte = 0xC2; byte <= 0xF4; ++byte) {
      leads[byte] = {static_cast<std::uint8_t>(byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4), 0x80, 0xBF};
    }
    leads[0xE0].least = 0xA0;
    leads[0xED].most = 0x9F;
    leads[0xF0].least = 0x90;
    leads[0xF4].most = 0x8F;
    return leads;
  }();
  auto const byte = [in](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(in[i])); };
  auto const left = static_cast<std::size_t>(end - in);
  unsigned const lead = byte(0);
  Lead const expected = kLeads[lead];
  if (expected.length == 0) return {kReplacement, 1};
  if (left < 2) return {0, 0};
  if (byte(1) < expected.least || byte(1) > expected.most) return {kReplacement, 1};
  if (expected.length == 2) return {static_cast<char16_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
  if (left < 3) return {0, 0};
  if (!isContinuation(in[2])) return {kReplacement, 2};
  if (expected.length == 3) {
    return {static_cast<char16_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), 3};
  }
  if (left < 4) return {0, 0};
  if (!isContinuation(in[3])) return {kReplacement, 3};
  return {kSubstitute, 4};
}

#if STOREFS_UTF8_WINDOWS
namespace windows {

// A window is sixteen bytes, of which the characters that end in the first twelve are widened; the last four
// only tell whether the twelfth byte ends one. Its characters go to lanes of two bytes if the first six have at
// most two bytes each, else to lanes of four if that takes more of them. A lane holds its character's last
// byte lowest, the byte before it next, and so on, with zeros above.
constexpr unsigned kSpan = 12;

struct Window {
  std::uint16_t gather;  // which of the gathering patterns
  std::uint8_t bytes;
  std::uint8_t units;  // 0: the first character is longer than four bytes, or does not end in the span
  bool wide;           // lanes of four bytes
};

// Patterns of two-byte lanes, then of one to four lanes of four bytes.
constexpr std::size_t kGathers = 128 + 4 + 16 + 64 + 256;

struct Tables {
  std::array<Window, 1 << kSpan> windows{};                    // by the span's bytes that end a character
  std::array<std::array<std::uint8_t, 16>, kGathers> gathers{};  // the byte that goes to each place of the lanes
};

// The patterns are numbered by the lengths of their characters: two-byte lanes below 128, four-byte above.
constexpr Tables makeTables() {
  Tables tables;
  for (auto& gather : tables.gathers) gather.fill(0x80);  // the shuffle makes 0 of a byte with its high bit
  for (unsigned ends = 0; ends < tables.windows.size(); ++ends) {
    unsigned lengths[kSpan] = {};
    unsigned count = 0;
    for (unsigned i = 0, start = 0; i < kSpan; ++i) {
      if (ends >> i & 1) {
        lengths[count++] = i + 1 - start;
        start = i + 1;
      }
    }
    unsigned narrow = 0;
    while (narrow < std::min(count, 6u) && lengths[narrow] <= 2) ++narrow;
    unsigned wide = 0;
    while (wide < std::min(count, 4u) && lengths[wide] <= 4) ++wide;
    bool const isWide = wide > narrow;
    unsigned const units = isWide ? wide : narrow;
    if (units == 0) continue;

    unsigned gather = isWide ? 128 : 1u << units;  // a leading 1 marks the count of two-byte lanes
    unsigned digit = 1;
    for (unsigned k = 0; k < units; ++k) {
      if (isWide) {
        gather += (lengths[k] - 1) * digit;
        digit *= 4;
      } else {
        gather += (lengths[k] - 1) << k;
      }
    }
    if (isWide) {
      for (unsigned k = 1, shorter = 4; k < units; ++k, shorter *= 4) gather += shorter;  // after the shorter
    }

    unsigned const lane = isWide ? 4 : 2;
    unsigned bytes = 0;
    for (unsigned k = 0; k < units; ++k) {
      bytes += lengths[k];
      for (unsigned back = 0; back < lengths[k]; ++back) {
        tables.gathers[gather][lane * k + back] = static_cast<std::uint8_t>(bytes - 1 - back);
      }
    }
    tables.windows[ends] = {static_cast<std::uint16_t>(gather), static_cast<std::uint8_t>(bytes),
                            static_cast<std::uint8_t>(units), isWide};
  }
  return tables;
}

inline constexpr Tables kTables = makeTables();

// For each set of eight two-byte lanes to keep, the shuffle that moves them to the front, in order.
constexpr std::array<std::array<std::uint8_t, 16>, 256> makeCompressions() {
  std::array<std::array<std::uint8_t, 16>, 256> compressions{};
  for (unsigned keep = 0; keep < compressions.size(); ++keep) {
    compressions[keep].fill(0x80);
    for (unsigned lane = 0, kept = 0; lane < 8; ++lane) {
      if (keep >> lane & 1) {
        compressions[keep][2 * kept] = static_cast<std::uint8_t>(2 * lane);
        compressions[keep][2 * kept + 1] = static_cast<std::uint8_t>(2 * lane + 1);
        ++kept;
      }
    }
  }
  return compressions;
}

inline constexpr auto kCompressions = makeCompressions();

// Stores the lanes of `units` that `keep` names, in order, and answers how many there were.
inline unsigned storeKept(__m128i units, unsigned keep, char16_t* out) {
  __m128i const order = _mm_loadu_si128(reinterpret_cast<__m128i const*>(kCompressions[keep].data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(units, order));
  return static_cast<unsigned>(std::popcount(keep));
}

// The characters of one to three bytes that a window starts with are widened together, up to a byte that
// begins a longer one and but for a character that the window's end cuts: the unit of each byte that ends a
// character is made with the one or two bytes before it, and the other lanes are dropped. Answers how many
// bytes it took; 0 if there are other bytes among them.
inline unsigned widenShortWindow(__m128i bytes, unsigned high, unsigned continuations, char16_t*& out) {
  auto const below = [&bytes](int value) {  // as signed bytes
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(value)), bytes)));
  };
  unsigned const belowC2 = below(-0x3E);
  unsigned const belowE0 = below(-0x20);
  unsigned const belowF0 = below(-0x10);
  unsigned const leads2 = belowE0 & ~belowC2;
  unsigned const leads3 = belowF0 & ~belowE0;
  unsigned const longer = high & ~belowF0;
  unsigned const span = longer == 0 ? 16 : std::countr_zero(longer);
  unsigned const within = (1u << span) - 1;
  // C0 and C1 would make overlong characters.
  if (span == 0 || ((belowC2 ^ continuations) & within) != 0) return 0;
  // Each lead byte before as many continuations as it needs, and no other continuation.
  if (((continuations ^ ((leads2 | leads3) << 1 | leads3 << 2)) & within) != 0) return 0;
  // After E0 at least A0, or the character is overlong; after ED at most 9F, or it is a surrogate.
  __m128i const before = _mm_slli_si128(bytes, 1);
  __m128i const overlong = _mm_and_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(0xE0))),
                                         _mm_cmpgt_epi8(_mm_set1_epi8(-0x60), bytes));
  __m128i const surrogate = _mm_and_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(0xED))),
                                          _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x61)));
  if ((_mm_movemask_epi8(_mm_or_si128(overlong, surrogate)) & within) != 0) return 0;

  // The lead bytes whose continuations would lie beyond the span.
  unsigned const cut = (leads3 & within & ~(within >> 2)) | (leads2 & within & ~(within >> 1));
  unsigned const taken = cut == 0 ? span : std::countr_zero(cut);
  if (taken == 0) return 0;
  unsigned const ends = ((~continuations >> 1) | 0x8000) & ((1u << taken) - 1);

  __m128i const twoBefore = _mm_slli_si128(bytes, 2);
  auto const unitsOf = [](__m128i half, __m128i halfBefore, __m128i halfTwoBefore) {
    auto const isContinuation = [](__m128i units) {
      return _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(0xC0)), _mm_set1_epi16(0x80));
    };
    __m128i const current = _mm_cvtepu8_epi16(half);
    __m128i const previous = _mm_cvtepu8_epi16(halfBefore);
    __m128i const ending = isContinuation(current);
    __m128i const ofThree = _mm_and_si128(ending, isContinuation(previous));
    __m128i const middle = _mm_slli_epi16(_mm_and_si128(previous, _mm_set1_epi16(0x3F)), 6);
    __m128i const top = _mm_slli_epi16(_mm_and_si128(_mm_cvtepu8_epi16(halfTwoBefore), _mm_set1_epi16(0x0F)), 12);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(current, _mm_set1_epi16(0x7F)), _mm_and_si128(ending, middle)),
                        _mm_and_si128(ofThree, top));
  };
  out += storeKept(unitsOf(bytes, before, twoBefore), ends & 0xFF, out);
  out += storeKept(unitsOf(_mm_srli_si128(bytes, 8), _mm_srli_si128(before, 8), _mm_srli_si128(twoBefore, 8)),
                   ends >> 8, out);
  return taken;
}

// A window of ASCII and malformed bytes that are characters of their own: each of the others becomes U+FFFD,
// but for a lead byte at the end, which may begin a character. Answers how many bytes it took.
inline unsigned widenLoneBytes(__m128i bytes, char16_t*& out) {
  auto const unitsOf = [](__m128i half) {
    __m128i const malformed = _mm_srai_epi16(_mm_cvtepi8_epi16(half), 15);
    return _mm_or_si128(_mm_andnot_si128(malformed, _mm_cvtepu8_epi16(half)),
                        _mm_and_si128(malformed, _mm_set1_epi16(static_cast<short>(kReplacement))));
  };
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), unitsOf(bytes));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), unitsOf(_mm_srli_si128(bytes, 8)));
  unsigned const taken = 16 - ((static_cast<unsigned char>(_mm_extract_epi8(bytes, 15)) >= 0xC0) ? 1 : 0);
  out += taken;
  return taken;
}

// Whether each lane lies in [least, bound), as signed numbers.
inline __m128i within16(__m128i lanes, int least, int bound) {
  return _mm_and_si128(_mm_cmpgt_epi16(lanes, _mm_set1_epi16(static_cast<short>(least - 1))),
                       _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<short>(bound)), lanes));
}
inline __m128i within32(__m128i lanes, int least, int bound) {
  return _mm_and_si128(_mm_cmpgt_epi32(lanes, _mm_set1_epi32(least - 1)),
                       _mm_cmpgt_epi32(_mm_set1_epi32(bound), lanes));
}

// Units of two-byte lanes: ASCII, or a lead byte C2 to DF before its continuation.
inline __m128i narrowUnits(__m128i lanes, bool& valid) {
  // C200 to DFFF, as signed lanes
  __m128i const ok = _mm_or_si128(within16(lanes, 0, 0x80), within16(lanes, -0x3E00, -0x2000));
  valid = _mm_movemask_epi8(ok) == 0xFFFF;
  return _mm_or_si128(_mm_and_si128(lanes, _mm_set1_epi16(0x7F)),
                      _mm_and_si128(_mm_srli_epi16(lanes, 2), _mm_set1_epi16(0x7C0)));
}

// Units of four-byte lanes: ASCII, a two-byte character, a three-byte one that is neither overlong (E0
// before A0) nor a surrogate (ED after 9F), or a four-byte one from U+10000 (F0 90) to U+10FFFF (F4 8F),
// which becomes the substitute. The continuation bytes are continuations already.
inline __m128i wideUnits(__m128i lanes, bool& valid) {
  // The lanes of four-byte characters are the negative ones.
  constexpr auto kLeast4 = static_cast<int>(0xF0908080u);
  constexpr auto kBound4 = static_cast<int>(0xF4900000u);
  __m128i const ok = _mm_or_si128(
      _mm_or_si128(within32(lanes, 0, 0x80), within32(lanes, 0xC200, 0xE000)),
      _mm_or_si128(_mm_or_si128(within32(lanes, 0xE0A000, 0xEDA000), within32(lanes, 0xEE0000, 0xF00000)),
                   within32(lanes, kLeast4, kBound4)));
  valid = _mm_movemask_epi8(ok) == 0xFFFF;
  auto const bits = [&lanes](int shift, int mask) {
    return _mm_and_si128(_mm_srli_epi32(lanes, shift), _mm_set1_epi32(mask));
  };
  __m128i const units = _mm_blendv_epi8(_mm_or_si128(_mm_or_si128(bits(0, 0x7F), bits(2, 0xFC0)), bits(4, 0xF000)),
                                        _mm_set1_epi32(kSubstitute), _mm_cmpgt_epi32(_mm_setzero_si128(), lanes));
  return _mm_packus_epi32(units, units);
}

// Widens windows while there are sixteen bytes and room for sixteen units, and their first characters are
// well-formed.
inline void widen(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd) {
  constexpr std::ptrdiff_t kWindow = 16;
  while (end - in >= kWindow && outEnd - out >= kWindow) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
    auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) {
      std::size_t const ascii = widenAscii(in, end, out, outEnd);
      in += ascii;
      out += ascii;
      continue;
    }
    __m128i const continuationBytes = _mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes);  // 80 to BF
    auto const continuations = static_cast<unsigned>(_mm_movemask_epi8(continuationBytes));
    // A whole window steps on by a constant, so that the next one can be read before this one is done.
    if (unsigned const taken = widenShortWindow(bytes, high, continuations, out); taken == kWindow) [[likely]] {
      in += kWindow;
      continue;
    } else if (taken != 0) {
      in += taken;
      continue;
    }
    // Without continuation bytes, or without lead bytes, every byte that is not ASCII is malformed alone.
    if (unsigned const leads = high & ~continuations; leads == 0 || continuations == 0) {
      in += widenLoneBytes(bytes, out);
      continue;
    }
    // An ASCII stretch longer than the lanes could take is widened whole.
    if (unsigned const ascii = std::countr_zero(high); ascii >= 6) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvtepu8_epi16(bytes));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_cvtepu8_epi16(_mm_srli_si128(bytes, 8)));
      in += ascii;
      out += ascii;
      continue;
    }
    unsigned const starts = ~continuations;
    Window const window = kTables.windows[(starts >> 1) & ((1u << kSpan) - 1)];
    if (window.units == 0) return;
    __m128i const lanes = _mm_shuffle_epi8(
        bytes, _mm_loadu_si128(reinterpret_cast<__m128i const*>(kTables.gathers[window.gather].data())));
    bool valid = false;
    __m128i const units = window.wide ? wideUnits(lanes, valid) : narrowUnits(lanes, valid);
    if (!valid) return;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
    in += window.bytes;
    out += window.units;
  }
}

}  // namespace windows
#endif

// Widens until the input ends, the output is full, or the input's end cuts a character.
template <bool kUseWindows = kWindows>
void widen(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd) {
  // With windows, the bytes of a window are taken one at a time before the next window is tried, and more of
  // them where windows keep failing, as they do on malformed text; without, everything.
  constexpr std::ptrdiff_t kLeast = 16;
  constexpr std::ptrdiff_t kMost = 256;
  std::ptrdiff_t stretch = kLeast;
  for (;;) {
#if STOREFS_UTF8_WINDOWS
    if constexpr (kUseWindows) {
      char const* const before = in;
      windows::widen(in, end, out, outEnd);
      stretch = in != before ? kLeast : std::min(2 * stretch, kMost);
    }
#endif
    char const* const until = kUseWindows ? in + std::min(end - in, stretch) : end;
    while (in < until && out != outEnd) {
      if (static_cast<unsigned char>(*in) < 0x80) {
        std::size_t const ascii = widenAscii(in, until, out, outEnd);
        in += ascii;
        out += ascii;
        continue;
      }
      Character const next = character(in, end);
      if (next.length == 0) return;
      *out++ = next.unit;
      in += next.length;
    }
    if (in == end || out == outEnd) return;
  }
}

}  // namespace storefs::fileutils::utf8
