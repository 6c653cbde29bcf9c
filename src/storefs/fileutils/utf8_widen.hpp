// Widens UTF-8 to UTF-16 as the data store's stream delivers it: a character beyond the Basic Multilingual
// Plane becomes the one unit U+001A, and a malformed sequence U+FFFD, as the stream's decoder makes them. It
// stops where the input's end cuts a character, and leaves those bytes to the stream, which keeps them for
// the next block. Nothing here has state.
//
// Where the compiler may use SSSE3 and SSE4.1, sixteen input bytes are widened at a time: tests of the bytes
// check every character of the window at once, a unit is made at every byte from the bytes before it, and the
// units of the bytes that end a character are kept. A window of ASCII with malformed bytes that stand alone
// is widened whole too. In any other window that holds malformed bytes, the characters before the first
// malformed sequence are widened whole, that sequence is replaced by itself, and the next window begins
// after it. Elsewhere, and for the last few bytes, one character is widened at a time. Both ways give the
// same units for the same bytes; `widen<false>` is the second way alone.

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__SSSE3__) && defined(__SSE4_1__)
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
// of the bytes after the first non-ASCII one are written too, but only where there is room. For a run that
// is known to be long, `kLong`, thirty-two bytes are tested at a time where the machine has AVX2, so that a
// run of a few words takes fewer rounds of the loop; a lone ASCII byte between others is not worth them.
template <bool kLong = false>
inline std::size_t widenAscii(char const* in, char const* inEnd, char16_t* out, char16_t const* outEnd) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest of a word");
  constexpr std::size_t kStretch = 16;
  // GCC and Clang both take vectors of this kind.
  using Bytes = unsigned char __attribute__((vector_size(kStretch)));
  using Units = char16_t __attribute__((vector_size(kStretch * sizeof(char16_t))));

  auto const room = static_cast<std::size_t>(std::min<std::ptrdiff_t>(inEnd - in, outEnd - out));
  std::size_t done = 0;
#if defined(__AVX2__)
  // Two stretches at a time, with one test of their high bits.
  for (; kLong && room - done >= 2 * kStretch; done += 2 * kStretch) {
    __m256i const pair = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(in + done));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done),
                        _mm256_cvtepu8_epi16(_mm256_castsi256_si128(pair)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done + kStretch),
                        _mm256_cvtepu8_epi16(_mm256_extracti128_si256(pair, 1)));
    if (auto const high = static_cast<unsigned>(_mm256_movemask_epi8(pair)); high != 0) {
      return done + static_cast<std::size_t>(std::countr_zero(high));
    }
  }
#endif
  for (; room - done >= kStretch; done += kStretch) {
    Bytes bytes;
    std::memcpy(&bytes, in + done, sizeof bytes);
    Units const units = __builtin_convertvector(bytes, Units);
    std::memcpy(out + done, &units, sizeof units);
#if defined(__SSE2__)
    // One instruction gathers the high bits.
    __m128i vector;
    std::memcpy(&vector, &bytes, sizeof vector);
    if (auto const high = static_cast<unsigned>(_mm_movemask_epi8(vector)); high != 0) {
      return done + static_cast<std::size_t>(std::countr_zero(high));
    }
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::uint64_t halves[2];
    std::memcpy(halves, in + done, sizeof halves);
    std::uint64_t const low = halves[0] & kHighBits;
    std::uint64_t const high = halves[1] & kHighBits;
    if ((low | high) != 0) {
      // Without a branch: the count of zero bits is 64 for a word without a high bit.
      auto const inLow = static_cast<std::size_t>(std::countr_zero(low)) / 8;
      return done + inLow + (low == 0) * (static_cast<std::size_t>(std::countr_zero(high)) / 8);
    }
#endif
  }
  for (; done < room && static_cast<unsigned char>(in[done]) < 0x80; ++done) {
    out[done] = static_cast<unsigned char>(in[done]);
  }
  return done;
}

// Widens sixteen bytes at a time while they are all ASCII and sixteen are left, and answers how many it
// took. The output must have room for a unit for each byte. Sixteen-byte registers alone, so that a caller
// that calls it for a few bytes sets up nothing for wider ones.
inline std::size_t widenAsciiWindows([[maybe_unused]] char const* in, [[maybe_unused]] char const* end,
                                     [[maybe_unused]] char16_t* out) {
  std::size_t done = 0;
#if defined(__SSE4_1__)
  for (; end - in - static_cast<std::ptrdiff_t>(done) >= 16; done += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in + done));
    if (_mm_movemask_epi8(bytes) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_cvtepu8_epi16(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + 8), _mm_cvtepu8_epi16(_mm_srli_si128(bytes, 8)));
  }
#endif
  return done;
}

// Whether the sixteen bytes at `in` are all ASCII.
inline bool isAscii16(char const* in) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(in))) == 0;
#else
  std::uint64_t halves[2];
  std::memcpy(halves, in, sizeof halves);
  return ((halves[0] | halves[1]) & 0x8080808080808080) == 0;
#endif
}

// How many characters other than ASCII begin among the sixteen bytes at `in`: continuation bytes do not
// count, so a character that begins before them does not either.
inline int othersIn16([[maybe_unused]] char const* in) {
#if defined(__SSE2__)
  __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
  auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
  // As signed bytes, ASCII and lead bytes lie above the continuations 80 to BF.
  auto const notContinuations =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x41))));
  return std::popcount(high & notContinuations);
#else
  return 16;
#endif
}

// Widens the fewer than sixteen bytes [in, end) at once if the sixteen bytes that end at `end` are all ASCII,
// and answers whether it did. Those sixteen bytes must be readable, and those of them before `in` must have
// been widened to the units just before `out`: they are written again, the same.
inline bool widenAsciiLast([[maybe_unused]] char const* in, [[maybe_unused]] char const* end,
                           [[maybe_unused]] char16_t* out) {
#if defined(__SSE4_1__)
  __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(end - 16));
  if (_mm_movemask_epi8(bytes) != 0) return false;
  char16_t* const from = out - (16 - (end - in));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(from), _mm_cvtepu8_epi16(bytes));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(from + 8), _mm_cvtepu8_epi16(_mm_srli_si128(bytes, 8)));
  return true;
#else
  return false;
#endif
}

struct Character {
  char16_t unit;
  std::size_t length;  // 0 if the end cuts it
};

inline constexpr char16_t kReplacement = u'\xFFFD';

// The character of two to four bytes that `in` starts with, or the malformed bytes there, as the decoder and
// the substitution of pairs make them: a malformed sequence becomes one U+FFFD for its longest start that
// could begin a character, or for its first byte. `kWhole`: the caller knows that four bytes are there, so
// the end cuts nothing. `kBranchless`, with `kWhole`: a four-byte character's length is chosen by its last
// byte without a branch, which is faster only where such characters are cut about as often as not.
template <bool kWhole = false, bool kBranchless = false>
inline Character character(char const* in, char const* end) {
  // For each lead byte, its character's length, the least second byte and how far above it the second byte
  // may lie, packed in one word; the others are continuations. The ranges leave out overlong characters,
  // surrogates and those beyond U+10FFFF.
  static constexpr auto kLeads = [] {
    std::array<std::uint32_t, 256> leads{};  // length 0: no lead byte
    for (unsigned byte = 0xC2; byte <= 0xF4; ++byte) {
      unsigned const length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      unsigned const least = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
      unsigned const most = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
      leads[byte] = length | least << 8 | (most - least) << 16;
    }
    return leads;
  }();
  auto const byte = [in](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(in[i])); };
  auto const left = kWhole ? std::size_t{4} : static_cast<std::size_t>(end - in);
  unsigned const lead = byte(0);
  std::uint32_t const expected = kLeads[lead];
  unsigned const length = expected & 0xFF;
  if (length == 0) return {kReplacement, 1};
  if (!kWhole && left < 2) return {0, 0};
  if (byte(1) - (expected >> 8 & 0xFF) > expected >> 16) return {kReplacement, 1};
  if (length == 2) return {static_cast<char16_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
  if (!kWhole && left < 3) return {0, 0};
  if (!isContinuation(in[2])) return {kReplacement, 2};
  if (length == 3) {
    return {static_cast<char16_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), 3};
  }
  if (!kWhole && left < 4) return {0, 0};
  if constexpr (kWhole && kBranchless) {
    bool const cut = !isContinuation(in[3]);
    return {cut ? kReplacement : kSubstitute, 4 - static_cast<std::size_t>(cut)};
  }
  if (!isContinuation(in[3])) {
    // Where the caller goes on from this character at once, a branch, which is predicted, is faster than a
    // length that waits for the last byte: the empty statement keeps the compiler from choosing by a value.
    if constexpr (kWhole) asm("");
    return {kReplacement, 3};
  }
  return {kSubstitute, 4};
}

// Widens text that is mostly ASCII, with a few longer characters far apart, while sixteen bytes are left:
// sixteen ASCII bytes at a time, and each other character alone, which is less work than a window around it
// where such characters are rare. Answers false, where it stopped, once they come more often than one in
// sixteen bytes, after the first two: the windows are faster there. The output must have room for a unit for
// each byte.
inline bool widenSparsely([[maybe_unused]] char const*& in, [[maybe_unused]] char const* end,
                          [[maybe_unused]] char16_t*& out) {
#if defined(__SSE4_1__)
  char const* const start = in;
  std::ptrdiff_t others = 0;
  while (end - in >= 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvtepu8_epi16(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_cvtepu8_epi16(_mm_srli_si128(bytes, 8)));
    auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) {
      in += 16;
      out += 16;
      continue;
    }
    auto const ascii = static_cast<unsigned>(std::countr_zero(high));
    in += ascii;
    out += ascii;
    if (16 * ++others > (in - start) + 32) return false;
    Character const next = character(in, end);
    if (next.length == 0) return true;
    *out++ = next.unit;
    in += next.length;
  }
#endif
  return true;
}

// Widens one character at a time while the input lasts up to `until` and the output has room. Answers false
// where the input's end cuts a character.
inline bool widenSingly(char const*& in, char const* until, char const* end, char16_t*& out,
                        char16_t const* outEnd) {
  while (in < until && out != outEnd) {
    if (static_cast<unsigned char>(*in) < 0x80) {
      std::size_t const ascii = widenAscii(in, until, out, outEnd);
      in += ascii;
      out += ascii;
      continue;
    }
    Character const next = character(in, end);
    if (next.length == 0) return false;
    *out++ = next.unit;
    in += next.length;
  }
  return true;
}

// Widens one character at a time from `in` until `until` or a little beyond, where sixteen more bytes and
// room for sixteen more units than the bytes up to `until` are sure: text whose malformed bytes come about
// as often as characters, where windows keep failing. Without ends to watch, an ASCII byte is widened with
// the fifteen after it in one step, and counted without a branch, and a longer character is read without
// tests for a cut. Kept out of line, so that its cursors and the lengths it reads stay in registers of its
// own. `kBranchless` chooses the form of a four-byte character's last byte, as for `character`.
struct Widened {
  char const* in;
  char16_t* out;
};

template <bool kBranchless>
[[gnu::noinline]] inline Widened widenDensely(char const* from, char const* until, char16_t* to) {
  while (from < until) {
    if (static_cast<unsigned char>(*from) < 0x80) {
#if defined(__SSE4_1__)
      __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(from));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_cvtepu8_epi16(bytes));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_cvtepu8_epi16(_mm_srli_si128(bytes, 8)));
      auto const ascii =
          static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(_mm_movemask_epi8(bytes)) | 0x10000u));
#else
      *to = static_cast<unsigned char>(*from);
      unsigned const ascii = 1;
#endif
      from += ascii;
      to += ascii;
      continue;
    }
    Character const next = character<true, kBranchless>(from, nullptr);
    *to++ = next.unit;
    from += next.length;
  }
  return {from, to};
}

// How often the four-byte characters of the last stretches widened one character at a time were cut, from a
// stretch now and then that is looked at again after its widening, so that the loop itself counts nothing.
// It chooses the form of the next stretches: the branch on a cut character's last byte where such characters
// are mostly whole or mostly cut, so that it is predicted, and no branch where they are cut about as often
// as not.
struct FourShare {
  static constexpr std::uint8_t kEvery = 32;  // stretches, one of which is looked at
  static constexpr unsigned kKept = 64;       // four-byte characters that the share is taken over
  std::uint8_t fours = 0;                     // at most kKept between looks
  std::uint8_t cut = 0;
  std::uint8_t untilLook = 1;
  bool branchless = false;
};

// Counts the four-byte lead bytes in the sixteen-byte windows at the start of [from, to) whose three bytes
// after them lie in it too, and those whose fourth byte is no continuation, and chooses the form from the
// share. Only the bytes of [from, to) are read.
[[gnu::noinline, gnu::cold]] inline FourShare lookAgain(char const* from, char const* to, FourShare share) {
  share.untilLook = FourShare::kEvery;
#if defined(__SSE2__)
  unsigned fours = share.fours;
  unsigned cut = share.cut;
  to = std::min(to, from + 64);  // enough to follow a change
  for (; to - from >= 19; from += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(from));
    __m128i const fourth = _mm_loadu_si128(reinterpret_cast<__m128i const*>(from + 3));
    // F0 to F4 as signed bytes, and the continuations 80 to BF.
    auto const leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x11)), _mm_cmpgt_epi8(_mm_set1_epi8(-0x0B), bytes))));
    auto const continued =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-0x40), fourth)));
    fours += static_cast<unsigned>(std::popcount(leads));
    cut += static_cast<unsigned>(std::popcount(leads & ~continued));
  }
  while (fours > FourShare::kKept) {
    fours /= 2;
    cut /= 2;
  }
  share.fours = static_cast<std::uint8_t>(fours);
  share.cut = static_cast<std::uint8_t>(cut);
  share.branchless = fours >= FourShare::kKept / 4 && 4 * cut >= fours && 4 * cut <= 3 * fours;
#else
  static_cast<void>(from);
  static_cast<void>(to);
#endif
  return share;
}

// `widenDensely` in the form that `share` chooses, which it then updates now and then. The form with the
// branch is named first, which makes the compiler lay it out first, where it lies without the other.
inline Widened widenDensely(char const* from, char const* until, char16_t* to, FourShare& share) {
  Widened const widened =
      !share.branchless ? widenDensely<false>(from, until, to) : widenDensely<true>(from, until, to);
  if (--share.untilLook == 0) share = lookAgain(from, widened.in, share);
  return widened;
}

// How sparsely the text of the last long pieces held characters besides ASCII: the share of windows of ASCII
// alone among the first windows of a piece now and then. Where from 40 to 56 of every 64 windows are ASCII
// alone, as in ASCII text with an accented letter in every ten words or so, a long piece reads fastest by
// runs of ASCII sixteen bytes at a time and one character between them, in a loop of its own. Where from 10
// to 38 are, as in mostly-ASCII text with a letter or a symbol besides ASCII in every word or two, a piece
// shorter than the sample that a long piece is looked at by itself (`windows::kMixSample`, in pieces of
// 16 KiB or more) reads fastest window by window, windows of ASCII alone included: its runs of ASCII end
// too unpredictably to be followed. Other shares, and the windows pay, or runs long enough for wider steps.
// The share is taken over the last 32 to 64 windows looked at, so that one piece that happens to be all
// ASCII does not change the way at once. A wrong guess costs time only: every way gives the same units.
struct SparseShare {
  static constexpr std::uint8_t kEvery = 64;        // pieces, one of which is looked at
  static constexpr std::uint8_t kAfterFault = 255;  // pieces before the next look, after a malformed byte
  static constexpr std::ptrdiff_t kLook = 512;      // bytes looked at, at most
  static constexpr unsigned kKept = 64;             // windows that the share is taken over, at most
  static constexpr unsigned kLeast = kKept / 2;     // and at least
  static constexpr unsigned kAsciiLeast = 40;       // windows of ASCII alone, of kKept, for runs
  static constexpr unsigned kAsciiMost = 56;
  static constexpr unsigned kMixedLeast = 10;  // and for windows alone
  static constexpr unsigned kMixedMost = 38;
  // The way chosen, in one byte: the history of a stream has no room for another.
  enum Way : std::uint8_t { kUsual, kRuns, kWindows };
  // No initializers: `SparseShare{}` is all zero, and the first piece is looked at. A stream sets its share
  // so when it opens a file, which leaves its constructor, inlined wherever a stream is made, with the stores
  // it had.
  std::uint8_t windows;
  std::uint8_t ascii;
  std::uint8_t untilLook;  // pieces before the next look
  Way way;

  bool sparse() const { return way == kRuns; }
  bool mixed() const { return way == kWindows; }

  // What a malformed sequence in a piece taken by runs or by windows leaves: such text reads faster the
  // usual way, which goes around malformed bytes, so it is looked at again only after a while, and from the
  // start.
  static constexpr SparseShare afterFault() {
    SparseShare share{};
    share.untilLook = kAfterFault;
    return share;
  }
};

// Counts the windows of ASCII alone among the first `SparseShare::kLook` bytes of [from, to), and chooses
// from the share.
inline SparseShare lookAtSparse(char const* from, char const* to, SparseShare share) {
  share.untilLook = SparseShare::kEvery - 1;
  unsigned windows = share.windows;
  unsigned ascii = share.ascii;
  to = std::min(to, from + SparseShare::kLook);
  for (; to - from >= 16; from += 16) {
    ++windows;
    ascii += isAscii16(from) ? 1 : 0;
  }
  while (windows > SparseShare::kKept) {
    windows /= 2;
    ascii /= 2;
  }
  share.windows = static_cast<std::uint8_t>(windows);
  share.ascii = static_cast<std::uint8_t>(ascii);
  auto const within = [windows, ascii](unsigned least, unsigned most) {
    return SparseShare::kKept * ascii >= least * windows && SparseShare::kKept * ascii <= most * windows;
  };
  // The two ranges do not meet, so at most one of them holds.
  static_assert(SparseShare::kMixedMost < SparseShare::kAsciiLeast);
  unsigned const way =
      within(SparseShare::kAsciiLeast, SparseShare::kAsciiMost) * unsigned{SparseShare::kRuns} +
      within(SparseShare::kMixedLeast, SparseShare::kMixedMost) * unsigned{SparseShare::kWindows};
  share.way = static_cast<SparseShare::Way>(windows >= SparseShare::kLeast ? way : 0u);
  return share;
}

// Widens runs of ASCII sixteen bytes at a time, and the well-formed character after each, until the input
// ends, the output is full, or a character is malformed or cut by the end (or is U+FFFD, which the table of
// lead bytes gives for both): there the caller goes on its usual way. For text with a letter besides ASCII in
// every few dozen bytes, the windows test after each letter whether the next sixteen bytes are ASCII alone,
// which such text answers yes about three times in four, and follow a run in steps of thirty-two bytes; with
// no such test but those steps, this loop read such text no faster than the windows, and with sixteen-byte
// steps 4 to 7 percent faster. Kept out of line by its caller, with its cursors in registers.
inline void widenRuns(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd) {
  for (;;) {
    std::size_t const ascii = widenAscii(in, end, out, outEnd);
    in += ascii;
    out += ascii;
    if (in == end || out == outEnd) return;
    auto const byte = [in](std::size_t i) {
      return static_cast<unsigned>(static_cast<unsigned char>(in[i]));
    };
    // Most letters of such text are two bytes, which a range test finds before the table of lead bytes.
    if (unsigned const lead = byte(0); lead - 0xC2 <= 0xDF - 0xC2 && end - in >= 2 && isContinuation(in[1])) {
      // The lead's 110 and the continuation's 10 cancel against 0x3080. Masked apart, the two bytes made the
      // compiler keep the lead as a byte on the stack and read it back as a word, which waits for the store
      // at every letter; both spellings take the same room, so the code after this loop keeps its place.
      *out++ = static_cast<char16_t>(lead << 6 ^ byte(1) ^ 0x3080);
      in += 2;
      continue;
    }
    Character const next = character(in, end);
    if (next.length == 0 || next.unit == kReplacement) return;
    *out++ = next.unit;
    in += next.length;
  }
}

// Whether the text of the last pieces is ASCII with bytes besides ASCII that are malformed alone, scattered
// at random, as in ASCII that lost bytes to noise: from a look at a piece now and then, at the windows that
// hold both a byte from C0 up and a continuation, but no lead byte followed by a continuation, as no text of
// longer characters has. The windows that the copy for long pieces stops at are mostly such windows there,
// and a copy of its own widens them as windows of lone malformed bytes, where the other copy goes around
// each of them one sequence at a time. A text with a few windows of longer characters, one in eight or more
// of those looked at, keeps the other copy at once. The score falls by a quarter at each look, so that one
// look that happens to find none of those windows does not change the way. A wrong guess costs time only:
// both copies give the same units.
//
// Short of that copy, the look also tells whether the after-window copy pays for the text: only for ASCII
// whose malformed bytes come in one window in `kFaultyLeast` or more, as ASCII with a malformed byte in every
// few words has. Text with a lead byte followed by a continuation in any window looked at, as text of longer
// characters and ASCII with cut characters have, and ASCII with fewer malformed bytes, take the usual copy:
// there the after-window copy cost 1 to 2.5 percent by blocks of 2 to 16 KiB, and gained nothing by longer
// ones.
struct LoneShare {
  static constexpr std::uint8_t kEvery = 8;          // pieces, one of which is looked at
  static constexpr std::ptrdiff_t kLook = 256;       // bytes looked at
  static constexpr std::ptrdiff_t kLongLook = 1024;  // in a piece of kLongPiece bytes or more
  static constexpr std::ptrdiff_t kLongPiece = std::ptrdiff_t{64} << 10;
  static constexpr unsigned kChosen = 16;  // a score from this up chooses the copy
  // The score a look leaves, short of choosing the copy, where the after-window copy does not pay either;
  // a score of zero takes that copy.
  static constexpr unsigned kUsual = 8;
  static constexpr unsigned kFaultyLeast = 4;  // windows looked at, one of which holds a byte besides ASCII
  // The score, as if 256 for every window looked at of the last few looks, in steps of `kEvery`, and the
  // pieces before the next look below it, in one byte: the history of a stream has no room for two. No
  // initializer, as for `SparseShare`: a stream sets it when it opens a file.
  std::uint8_t state;

  unsigned score() const { return state & ~unsigned{kEvery - 1}; }
  unsigned untilLook() const { return state & unsigned{kEvery - 1}; }
  bool chosen() const { return state >= kChosen; }
  bool usual() const { return score() == kUsual; }
  // Whether this piece is looked at; counts it down if not.
  bool looksNow() {
    if (untilLook() == 0) return true;
    --state;
    return false;
  }
};

// Looks at the first windows of the piece at `from`, which is at least `LoneShare::kLook` bytes long, or
// `LoneShare::kLongLook` for a piece of `LoneShare::kLongPiece` bytes or more, and chooses from the score.
[[gnu::always_inline]] inline LoneShare lookAtLone([[maybe_unused]] char const* from, std::ptrdiff_t length,
                                                   LoneShare share) {
  unsigned score = 0;
#if defined(__SSE2__)
  std::ptrdiff_t const look = length >= LoneShare::kLongPiece ? LoneShare::kLongLook : LoneShare::kLook;
  unsigned lone = 0;
  unsigned longer = 0;
  unsigned faulty = 0;
  for (char const* const to = from + look; from != to; from += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(from));
    auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) continue;
    ++faulty;
    auto const continuations =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes)));  // 80 to BF
    // As signed bytes, C2 to F4.
    auto const leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x3F)), _mm_cmpgt_epi8(_mm_set1_epi8(-0x0B), bytes))));
    if (((leads << 1) & continuations) != 0) {
      ++longer;
    } else if ((high & ~continuations) != 0 && continuations != 0) {
      ++lone;
    }
  }
  auto const windows = static_cast<unsigned>(look / 16);
  if (8 * longer < windows) {
    score = std::min(share.score() - share.score() / 4 + 256 * lone / windows, 255u);
  }
  if (score < LoneShare::kChosen) {
    score = longer == 0 && LoneShare::kFaultyLeast * faulty >= windows ? 0 : LoneShare::kUsual;
  }
#else
  static_cast<void>(length);
#endif
  share.state =
      static_cast<std::uint8_t>((score & ~unsigned{LoneShare::kEvery - 1}) | (LoneShare::kEvery - 1));
  return share;
}

// Whether short pieces of the text read lately were emoji among ASCII with few malformed bytes, which the
// copy of long pieces widens faster (see `widenFromEmojiLeast`), from a look at one piece in `kEvery` of
// those long enough for that copy: after a round of `kLooks` looks, the copy is taken until the next round
// ends where at most `kFaultyMost` of them found other characters, cut characters or stray bytes beyond
// the few that a look lets by. Three of six: with two, a round in four kept emoji text with a cut character
// every thirty characters from the copy, and it read 2.5% slower by blocks of 200 to 255 bytes. A choice
// kept over many pieces, rather than made at each, keeps its branch predicted: made piece by piece, it went
// either way in text that mixes emoji with other letters, which read 3-5% slower for it.
//
// Its counts are bytes of their own, which no other way touches: kept in the bytes of the sparse share,
// which only long pieces use otherwise, they clashed with them where a stream's pieces take both ways by
// turns, and Cyrillic text read by blocks of 300 bytes took 45% longer.
struct EmojiShare {
  static constexpr std::ptrdiff_t kLeast = 192;  // bytes in a piece that may take the copy or count
  static constexpr unsigned kEvery = 32;         // pieces, one of which is looked at
  static constexpr unsigned kLooks = 6;          // in a round
  static constexpr unsigned kFaultyMost = 3;
  static constexpr unsigned kChosen = 0x80;  // in `pieces`: this round takes the copy
  static constexpr unsigned kLook = 0x10;    // in `looks`: one look, above the count of those that failed
  // No initializers, as for `SparseShare`: a stream sets them when it opens a file, so that the first piece
  // long enough is looked at.
  std::uint8_t pieces;  // since the last look, and `kChosen`
  std::uint8_t looks;   // of this round, and those of them that found text the copy is not for
};

// Whether the text of the last long pieces with malformed bytes reads faster one character at a time, from
// the start of each piece, than by windows that go around each malformed window: emoji text with a cut
// character every thirty bytes or so, whose malformed windows, one in two or three, each hold a lead byte of
// three or four bytes, and mostly-ASCII text with a stray byte as often, whose windows of ASCII, of lone
// stray bytes and of letters come by turns in no order that a branch learns. The way around each malformed
// window cost the first more than the windows gained, and it read 4 to 6 percent slower than before the
// windows by blocks of 256 bytes to 1 MiB; one character at a time, it reads 8 percent faster than by windows
// by blocks of 256 bytes and 14 to 25 percent by longer ones, and the second 1.5 to 4.5 percent. Other text
// keeps the windows: accented Latin and Cyrillic text with malformed bytes, whose windows of two-byte letters
// are quick, read 5 to 8 percent slower one character at a time, and so did text whose malformed bytes are
// far apart, such as emoji or sparsely accented text with a random byte in a hundred. Each stretch that the
// windows of a long piece take, to the end of the piece, counts for emoji text where its first malformed
// window holds a lead byte of three or four bytes and it has a malformed window in 48 bytes or fewer, and for
// mostly-ASCII text where that window holds one lead byte at most and it has one in 128 bytes or fewer; a
// stretch with one malformed window counts for neither. The emoji score climbs by one for a stretch that
// counts for it and falls by three for one that does not, and the other climbs and falls by one, so that only
// text where nearly all and most stretches count reaches the top; a stretch of 32 malformed windows or more
// that counts for emoji text, as a long piece of it has, reaches it at once. Short pieces count a stop of
// their windows now and then (see `windows::lookAgainAtStop`): as such a stretch for emoji text, which
// pieces of 80 bytes or more then read, and for the other score for text of other kinds, whose choice is
// marked as the short pieces' own (`kShortSide`), which pieces of 128 bytes or more read. The top chooses
// the characters one at a time for the next `kTicks` pieces, after which the windows look again, from
// scores a little below the top. The scores take one byte, which no other way touches. A wrong guess costs
// time only: both ways give the same units.
struct DenseShare {
  static constexpr std::uint8_t kChosen = 0x80;     // and the pieces left, below it
  static constexpr std::uint8_t kShortSide = 0x40;  // with it: the stops of short pieces chose, not emoji
  static constexpr std::uint8_t kTicks = 64;
  static constexpr unsigned kEmojiMost = 15;  // the emoji score, in the low four bits
  static constexpr unsigned kMostlyMost = 7;  // the mostly-ASCII score, in the next three
  static constexpr unsigned kEmojiAgain = kEmojiMost - 3;
  static constexpr unsigned kMostlyAgain = kMostlyMost - 2;
  static constexpr std::size_t kEmojiFar = 48;  // bytes for each malformed window, at most
  static constexpr std::size_t kMostlyFar = 128;
  static constexpr unsigned kMany = 32;  // malformed windows in a stretch that counts at once
  // No initializer, as for `SparseShare`: a stream sets it when it opens a file.
  std::uint8_t state;

  bool chosen() const { return state >= kChosen; }
  // Counts a piece taken one character at a time; after the last, the windows look again. The pieces left
  // lie below `kShortSide`, which stays while they are counted.
  void tick() {
    state =
        static_cast<std::uint8_t>((state & (kTicks - 1)) == 0 ? kEmojiAgain | kMostlyAgain << 4 : state - 1);
  }
  // Counts a stretch that the windows took, with `many` malformed windows or not.
  void count(bool emoji, bool mostly, bool many) {
    unsigned emojiScore = state & 0x0F;
    unsigned mostlyScore = state >> 4;
    emojiScore = emoji ? std::min(emojiScore + 1, kEmojiMost) : emojiScore - std::min(emojiScore, 3u);
    mostlyScore = mostly ? std::min(mostlyScore + 1, kMostlyMost) : mostlyScore - std::min(mostlyScore, 1u);
    if (emojiScore == kEmojiMost || mostlyScore == kMostlyMost || (many && emoji)) {
      state = kChosen + kTicks - 1;
      return;
    }
    state = static_cast<std::uint8_t>(emojiScore | mostlyScore << 4);
  }
  // Counts a stop of the windows of a short piece (see `windows::lookAgainAtStop`), for emoji text or for
  // the short pieces' side, whose score climbs by two, so that after the ticks one stop that counts chooses
  // again: a short piece counts one stop in 32, and where the score climbed by one, pieces of 128 to 255
  // bytes of mostly-ASCII text with a stray byte every thirty bytes or so went one character at a time 29
  // to 31 percent of the time, and of emoji text with a random byte in a hundred 12 to 22, where they go so
  // 44 to 48 and 36 to 48 percent of the time now.
  void countStop(bool emoji, bool mostly) {
    unsigned emojiScore = state & 0x0F;
    unsigned mostlyScore = state >> 4;
    emojiScore = emoji ? std::min(emojiScore + 1, kEmojiMost) : emojiScore - std::min(emojiScore, 3u);
    mostlyScore = mostly ? std::min(mostlyScore + 2, kMostlyMost) : mostlyScore - std::min(mostlyScore, 1u);
    if (emojiScore == kEmojiMost) {
      state = kChosen + kTicks - 1;
      return;
    }
    if (mostlyScore == kMostlyMost) {
      state = kChosen + kShortSide + kTicks - 1;
      return;
    }
    state = static_cast<std::uint8_t>(emojiScore | mostlyScore << 4);
  }
  // Whether the stops of short pieces made the choice, other than for emoji text.
  bool shortSide() const { return (state & kShortSide) != 0; }
};

// Whether the short pieces of a text that do not begin with ASCII widen faster by runs of ASCII and the
// character after each than by the windows of the copy for short pieces: where the text is ASCII with one
// character besides it in sixteen bytes or fewer, such as ASCII with an accented letter or a symbol in most
// words, whose blocks begin with ASCII about as often as not. A piece is looked at now and then, and the
// choice holds until the next look or a malformed character in a piece taken by runs. One byte, which no
// other way touches. A wrong guess costs time only: both ways give the same units.
struct ShortRunsShare {
  static constexpr std::uint8_t kChosen = 0x80;
  // No initializer, as for `SparseShare`: a stream sets it when it opens a file.
  std::uint8_t state;

  bool chosen() const { return state >= kChosen; }
};

// What the widening of one piece of a text leaves for the next: how many windows with malformed bytes had
// come close after each other where it stopped, how often four-byte characters were cut, how sparsely long
// pieces held characters besides ASCII, whether they held malformed bytes, whether short pieces were emoji
// text, and whether long pieces with malformed bytes read faster one character at a time. It decides how fast
// the next piece is widened, never what it gives. Its counts are single bytes, so that they take little room
// in a stream's state; the share added last goes at its end, where the others keep their place, with the
// length that follows the share of sparse letters, for the read of blocks. They make the stream eight bytes
// larger; the last byte took room that was padding.
struct History {
  // A block that begins with ASCII and is shorter than this is widened by the copy for such blocks, up to
  // its first other byte; a longer one takes the way of long pieces at once. 1 KiB, from where the wider
  // steps of the window loops pay for them; but 560 bytes in text whose letters besides ASCII are sparse,
  // where after its first run of ASCII, a few dozen bytes long, that copy goes on to the way of long pieces
  // anyway with more than 512 bytes left.
  static constexpr std::ptrdiff_t kFromAsciiMost = 1024;
  static constexpr std::ptrdiff_t kSparseFromAsciiMost = 560;
  // While the pieces before were mostly ASCII with other characters far apart, every block of this length
  // or more goes to the choice of emoji text's copy, which takes one shorter than a long piece to the runs
  // of ASCII from its first byte, whatever that byte is (see `widenFromEmojiLeast`). The least length of the
  // pieces that the choice looks at, as it takes that state at a look. Shorter blocks keep their way.
  static constexpr std::ptrdiff_t kMostlyFromAsciiMost = EmojiShare::kLeast;

  std::uint8_t closeFaults = 0;  // at most four
  FourShare fours;
  SparseShare sparse;  // unset until a stream opens a file; `History{}` has it all zero
  // Long pieces before the next is widened after windows, to look for a malformed byte: none where the last
  // such piece held a lone malformed byte between ASCII, which that copy marks by setting it to zero.
  std::uint8_t untilAfterWindow;
  LoneShare lone;    // likewise unset until a stream opens a file
  EmojiShare emoji;  // and this
  // The length above for the share's way, which the read of blocks compares a block's length with where it
  // would compare it with a constant, so that the share costs a block no instruction. Of the width of a
  // length, and packed, so that the bytes before keep their place and a stream's state grows by that length
  // alone. Set with the share at each look: unset until a stream opens a file, and zero in `History{}`, which
  // no read of blocks takes. A malformed byte that sets the share back leaves it as it was until the next
  // look: it only chooses which of two ways widens a block, and its store there grew the way of long pieces
  // past the room before the code after it, which moved all of that code.
  [[gnu::packed]] std::ptrdiff_t fromAsciiMost;
  // After the rest, so that they keep their place; unset until a stream opens a file.
  DenseShare dense;
  // Likewise after the rest, in a byte that was padding of a stream's state.
  ShortRunsShare shortRuns;

  // Sets the share, and the length that goes with its way. The length is reckoned without a branch: with one,
  // the compiler took a share that it stores from a constant in memory, which moved all the code by a
  // kilobyte. The way's bit for runs, rather than a comparison of the way, spares the way of long pieces the
  // bytes that kept the code after it in place.
  void share(SparseShare chosen) {
    static_assert(SparseShare::kUsual == 0 && SparseShare::kRuns == 1 && SparseShare::kWindows == 2);
    sparse = chosen;
    fromAsciiMost = fromAsciiMostFor(chosen.way);
  }
  static constexpr std::ptrdiff_t fromAsciiMostFor(SparseShare::Way way) {
    return kFromAsciiMost - (kFromAsciiMost - kSparseFromAsciiMost) * (way & SparseShare::kRuns);
  }

  // The mostly-ASCII state, and the share's length again. In that state the emoji share counts nothing: its
  // count of looks counts the blocks since the state's last look instead, and its count of pieces the looks
  // running that found other text; leaving the state starts the emoji share's count again. Its two bytes are
  // stored apart: stored together, the compiler took their value from a constant in memory, which moved all
  // the code.
  bool mostly() const { return fromAsciiMost == kMostlyFromAsciiMost; }
  void enterMostly() {
    fromAsciiMost = kMostlyFromAsciiMost;
    restartEmojiCounts();
  }
  void leaveMostly() {
    fromAsciiMost = fromAsciiMostFor(sparse.way);
    restartEmojiCounts();
  }
  void restartEmojiCounts() {
    emoji.looks = 0;
    asm volatile("" ::: "memory");
    emoji.pieces = 0;
  }

  // What opening a file leaves: nothing seen yet, and the first long piece looked at.
  void restart() {
    share({});
    untilAfterWindow = 0;
    lone = {};
    emoji = {EmojiShare::kEvery - 1, 0};
    dense = {};
    shortRuns = {};
  }
};

#if STOREFS_UTF8_WINDOWS
namespace windows {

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

// A window of ASCII and two-byte characters, which most text in alphabets is, needs fewer tests than one of
// any characters: each continuation follows a lead byte, and no other byte has its high bit.
inline unsigned widenShort(__m128i bytes, unsigned leads, unsigned continuations, char16_t*& out) {
  if (continuations != ((leads << 1) & 0xFFFF)) return 0;
  unsigned const taken = 16 - (leads >> 15);
  unsigned const ends = ~leads & ((1u << taken) - 1);
  auto const unitsOf = [](__m128i half, __m128i halfBefore) {
    __m128i const current = _mm_cvtepu8_epi16(half);
    __m128i const previous = _mm_cvtepu8_epi16(halfBefore);
    __m128i const ending =
        _mm_cmpeq_epi16(_mm_and_si128(current, _mm_set1_epi16(0xC0)), _mm_set1_epi16(0x80));
    __m128i const middle = _mm_slli_epi16(_mm_and_si128(previous, _mm_set1_epi16(0x1F)), 6);
    return _mm_or_si128(_mm_and_si128(current, _mm_set1_epi16(0x7F)), _mm_and_si128(ending, middle));
  };
  __m128i const before = _mm_slli_si128(bytes, 1);
  out += storeKept(unitsOf(bytes, before), ends & 0xFF, out);
  out += storeKept(unitsOf(_mm_srli_si128(bytes, 8), _mm_srli_si128(before, 8)), ends >> 8, out);
  return taken;
}

// The bytes of a window from 80 up to C2, E0, F0 and F5: below each kind of lead byte, and below those that
// begin no character.
struct LeadBounds {
  unsigned belowC2, belowE0, belowF0, belowF5;
};

inline LeadBounds leadBounds(__m128i bytes) {
  auto const below = [&bytes](int value) {  // as signed bytes
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(value)), bytes)));
  };
  return {below(-0x3E), below(-0x20), below(-0x10), below(-0x0B)};
}

// Stores the unit of each byte of the window that `ends` names, made with the bytes before it, which must
// begin well-formed characters: U+001A for four of them.
[[gnu::always_inline]] inline void storeUnits(__m128i bytes, __m128i before, unsigned ends, char16_t*& out) {
  __m128i const twoBefore = _mm_slli_si128(bytes, 2);
  __m128i const threeBefore = _mm_slli_si128(bytes, 3);
  auto const unitsOf = [](__m128i half, __m128i halfBefore, __m128i halfTwoBefore, __m128i halfThreeBefore) {
    auto const isContinuation = [](__m128i units) {
      return _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(0xC0)), _mm_set1_epi16(0x80));
    };
    __m128i const current = _mm_cvtepu8_epi16(half);
    __m128i const previous = _mm_cvtepu8_epi16(halfBefore);
    __m128i const ending = isContinuation(current);
    __m128i const ofThree = _mm_and_si128(ending, isContinuation(previous));
    __m128i const middle = _mm_slli_epi16(_mm_and_si128(previous, _mm_set1_epi16(0x3F)), 6);
    __m128i const top =
        _mm_slli_epi16(_mm_and_si128(_mm_cvtepu8_epi16(halfTwoBefore), _mm_set1_epi16(0x0F)), 12);
    __m128i const ofFour = _mm_cmpgt_epi16(_mm_cvtepu8_epi16(halfThreeBefore), _mm_set1_epi16(0xEF));
    __m128i const units = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(current, _mm_set1_epi16(0x7F)), _mm_and_si128(ending, middle)),
        _mm_and_si128(ofThree, top));
    return _mm_blendv_epi8(units, _mm_set1_epi16(kSubstitute), ofFour);
  };
  auto const half = [](__m128i value) { return _mm_srli_si128(value, 8); };
  out += storeKept(unitsOf(bytes, before, twoBefore, threeBefore), ends & 0xFF, out);
  out += storeKept(unitsOf(half(bytes), half(before), half(twoBefore), half(threeBefore)), ends >> 8, out);
}

// A window of well-formed characters is widened whole, but for a character that its end cuts: the unit of
// each byte that ends a character is made with the bytes before it (U+001A for four of them), and the other
// lanes are dropped. Answers how many bytes it took; 0 if the window holds a malformed byte. `kBranchless`:
// the count is made without a branch on whether the end cuts a character, for `widenByTaken` below.
template <bool kBranchless = false>
inline unsigned widenWellFormed(__m128i bytes, unsigned high, unsigned continuations, char16_t*& out) {
  auto const [belowC2, belowE0, belowF0, belowF5] = leadBounds(bytes);
  unsigned const leads2 = belowE0 & ~belowC2;
  unsigned const leads3 = belowF0 & ~belowE0;
  unsigned const leads4 = belowF5 & ~belowF0 & high;
  // C0 and C1 would make overlong characters, F5 and above ones beyond U+10FFFF.
  if (((belowC2 ^ continuations) | (high & ~belowF5)) != 0) return 0;
  if ((high & ~belowE0) == 0) return widenShort(bytes, leads2, continuations, out);
  // Each lead byte before as many continuations as it needs, and no other continuation.
  unsigned const claimed = (leads2 | leads3 | leads4) << 1 | (leads3 | leads4) << 2 | leads4 << 3;
  if (continuations != (claimed & 0xFFFF)) return 0;
  // After E0 at least A0 and after F0 at least 90, or the character is overlong; after ED at most 9F, or it
  // is a surrogate; after F4 at most 8F, or it is beyond U+10FFFF.
  __m128i const before = _mm_slli_si128(bytes, 1);
  auto const after = [&before](unsigned lead) {
    return _mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(lead)));
  };
  auto const secondBelow = [&bytes](int value) {
    return _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(value)), bytes);
  };
  __m128i const tooLow = _mm_or_si128(_mm_and_si128(after(0xE0), secondBelow(-0x60)),       // A0
                                      _mm_and_si128(after(0xF0), secondBelow(-0x70)));      // 90
  __m128i const tooHigh = _mm_or_si128(_mm_andnot_si128(secondBelow(-0x60), after(0xED)),   // A0
                                       _mm_andnot_si128(secondBelow(-0x70), after(0xF4)));  // 90
  if (_mm_movemask_epi8(_mm_or_si128(tooLow, tooHigh)) != 0) return 0;

  // The lead bytes whose continuations would lie beyond the window: one of the last three bytes at most, so
  // that thirteen bytes at least are taken.
  unsigned const cut = (leads4 & 0xE000) | (leads3 & 0xC000) | (leads2 & 0x8000);
  unsigned taken;
  if constexpr (kBranchless) {
    taken = static_cast<unsigned>(std::countr_zero(cut | 0x10000u));
  } else {
    taken = cut == 0 ? 16 : std::countr_zero(cut);
    if (taken == 0) return 0;
  }
  unsigned const ends = ((~continuations >> 1) | 0x8000) & ((1u << taken) - 1);

  storeUnits(bytes, before, ends, out);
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

// Where the first malformed sequence of a window that holds one begins; 16 if none does. The window's last
// characters may be cut by its end, which is no fault.
inline unsigned firstFault(__m128i bytes, unsigned high, unsigned continuations) {
  auto const [belowC2, belowE0, belowF0, belowF5] = leadBounds(bytes);
  unsigned const longer = belowF5 & ~belowE0;  // lead bytes of three or four
  unsigned const claimed = ((belowF5 & ~belowC2) << 1 | longer << 2 | (belowF5 & ~belowF0) << 3) & 0xFFFF;
  // A lead byte that can never begin a character, and a continuation that no lead byte claims.
  unsigned faults = (belowC2 ^ continuations) | (high & ~belowF5) | (continuations & ~claimed);
  // A lead byte whose second byte is out of its range, as for the windows above.
  __m128i const before = _mm_slli_si128(bytes, 1);
  auto const outOfRange = [&](unsigned lead, int least, int most) {  // as signed bytes
    __m128i const after = _mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(lead)));
    __m128i const inside =
        _mm_andnot_si128(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(least)), bytes),
                         _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(most + 1)), bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(inside, after)));
  };
  faults |= (outOfRange(0xE0, -0x60, -0x41) | outOfRange(0xED, -0x80, -0x61) |
             outOfRange(0xF0, -0x70, -0x41) | outOfRange(0xF4, -0x80, -0x71)) >>
            1;
  unsigned fault = static_cast<unsigned>(std::countr_zero(faults | 0x10000));
  // Where a lead byte claims a byte that is no continuation, the fault is the nearest lead byte before the
  // first such byte.
  if (unsigned const missing = claimed & ~continuations; missing != 0) {
    unsigned const starts = ~continuations & ((1u << std::countr_zero(missing)) - 1);
    fault = std::min(fault, static_cast<unsigned>(31 - std::countl_zero(starts)));
  }
  return fault;
}

// The window at `in` that mixes malformed bytes with longer characters, where the windows below stop: the
// characters before the first malformed sequence are widened whole, and that sequence as the decoder
// replaces it. Answers how many bytes it took; 0 if the input's end cuts that sequence. Kept out of line,
// and with the cursors passed by value, so that the windows of well-formed text keep them in registers.
struct Step {
  std::size_t taken;
  char16_t* out;
};

// Begins a cache line, so that its loops do not move with the code before it.
[[gnu::noinline, gnu::aligned(64)]] inline Step widenAroundFault(char const* in, char const* end,
                                                                 char16_t* out) {
  __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
  auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
  auto const continuations =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes)));  // 80 to BF
  unsigned const fault = firstFault(bytes, high, continuations);
  std::size_t taken = 0;
  if (fault < 16 && fault != 0) {
    // The characters before it are whole and well-formed; the last of them ends where the fault begins.
    unsigned const ends = ((~continuations >> 1) | 1u << (fault - 1)) & ((1u << fault) - 1);
    storeUnits(bytes, _mm_slli_si128(bytes, 1), ends, out);
    taken = fault;
  }
  Character const next = character(in + taken, end);
  if (next.length == 0) return {taken, out};
  *out++ = next.unit;
  taken += next.length;
  // Continuations after it are malformed alone, as the rest of an overlong or a surrogate form is.
  for (; taken < 16 && isContinuation(in[taken]); ++taken) *out++ = kReplacement;
  return {taken, out};
}

// Widens windows while there are sixteen bytes and room for sixteen units, and they are well-formed or
// their malformed bytes stand alone between ASCII.
[[gnu::always_inline]] inline void widen(char const*& in, char const* end, char16_t*& out,
                                         char16_t const* outEnd) {
  constexpr std::ptrdiff_t kWindow = 16;
  while (end - in >= kWindow && outEnd - out >= kWindow) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
    auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) {
      // A long run of ASCII is widened to its end, and the character after it alone, as a window would
      // mostly be ASCII again.
      std::size_t const ascii = widenAscii<true>(in, end, out, outEnd);
      in += ascii;
      out += ascii;
      if (in == end || out == outEnd) return;
      Character const next = character(in, end);
      if (next.length == 0) return;
      *out++ = next.unit;
      in += next.length;
      continue;
    }
    __m128i const continuationBytes = _mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes);  // 80 to BF
    auto const continuations = static_cast<unsigned>(_mm_movemask_epi8(continuationBytes));
    // A whole window steps on by a constant, so that the next one can be read before this one is done.
    if (unsigned const taken = widenWellFormed(bytes, high, continuations, out); taken == kWindow)
        [[likely]] {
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
    return;
  }
}

// Whether the text at `in`, of which there are `kMixSample` bytes, mixes runs of ASCII with other
// characters so closely that windows of ASCII alone and windows with other characters take turns at random:
// from 10 to 38 of its 64 windows are ASCII alone. Runs of ASCII there are too short, and end too
// unpredictably, for the loop above to gain by following them. Fewer such windows, the loop above hardly
// meets them; more, and its runs pay.
inline constexpr std::ptrdiff_t kMixSample = 1024;

inline bool mixesAscii(char const* in) {
  constexpr unsigned kAsciiLeast = 10;
  constexpr unsigned kAsciiMost = 38;
  unsigned ascii = 0;
  for (std::ptrdiff_t at = 0; at < kMixSample; at += 16) {
    ascii += _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(in + at))) == 0 ? 1 : 0;
  }
  return ascii - kAsciiLeast <= kAsciiMost - kAsciiLeast;
}

// The windows above for text that `mixesAscii`: every window is widened whole, a window of ASCII alone as one
// of ASCII and two-byte characters, with no test for it, which the mix would mispredict, and no run of
// ASCII followed to its end. Stops at the first window that is not well-formed, where the loop above goes on,
// so that it gives the same units.
inline void widenMixed(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd) {
  constexpr std::ptrdiff_t kWindow = 16;
  while (end - in >= kWindow && outEnd - out >= kWindow) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
    auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    auto const continuations =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes)));  // 80 to BF
    unsigned const taken = widenWellFormed(bytes, high, continuations, out);
    if (taken == kWindow) [[likely]] {
      in += kWindow;
      continue;
    }
    if (taken == 0) return;
    in += taken;
  }
}

// As `widen`, for pieces of `kShortPiece` bytes or more, and for the windows after malformed bytes, which
// only such pieces go around: a window of well-formed characters steps on by what it took, without a branch
// on whether that is all sixteen bytes. In text of longer characters a window's end cuts one about as often
// as not, and that branch was mispredicted at every other window. In a piece of a few windows the constant
// step is worth more, as it lets the bytes after the last window be read before that window is done, so
// there `widen` stays as it is. A loop of its own rather than one template for both: an instance of a
// template is made at the end of the file, and the compiler then inlines the copies for short pieces in
// another order, into other code.
//
// `kAfterWindow`: a run of ASCII that a whole window begins is tested from the byte after that window, which
// is widened from its register. A run that ends within two windows, as in ASCII text with a malformed byte in
// every few words, then ends in the first step of the ASCII loop: tested from the window itself, it ended in
// the first step or the second about as often as not, and the branch that chose was mispredicted at every
// other run. The windows after malformed bytes keep the test from the window itself: there, runs of ASCII
// are mostly shorter than two windows, and widening the first window apart costs them more than it saves.
// `untilAfterWindow` is set to zero there where a malformed byte after a run of ASCII, or a window of
// malformed bytes alone between ASCII, is widened; the other copies leave it as it was, and their loops as
// they were.
//
// `kLone`: a window that is not well-formed is widened as one of lone malformed bytes wherever no lead byte
// in it is followed by a continuation, not only where it lacks either, for ASCII text with random bytes
// (see `LoneShare`).
template <bool kAfterWindow, bool kLone = false>
[[gnu::always_inline]] inline void widenByTaken(char const*& in, char const* end, char16_t*& out,
                                                char16_t const* outEnd, std::uint8_t& untilAfterWindow) {
  constexpr std::ptrdiff_t kWindow = 16;
  while (end - in >= kWindow && outEnd - out >= kWindow) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(in));
    auto const high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) {
      // A long run of ASCII is widened to its end, and the character after it alone, as a window would
      // mostly be ASCII again.
      std::size_t ascii = 0;
      if constexpr (kAfterWindow) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvtepu8_epi16(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_cvtepu8_epi16(_mm_srli_si128(bytes, 8)));
        ascii = kWindow + widenAscii<true>(in + kWindow, end, out + kWindow, outEnd);
      } else {
        ascii = widenAscii<true>(in, end, out, outEnd);
      }
      in += ascii;
      out += ascii;
      if (in == end || out == outEnd) return;
      Character const next = character(in, end);
      if (next.length == 0) return;
      if constexpr (kAfterWindow && !kLone) {
        if (next.unit == kReplacement) [[unlikely]]
          untilAfterWindow = 0;
      }
      *out++ = next.unit;
      in += next.length;
      continue;
    }
    __m128i const continuationBytes = _mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes);  // 80 to BF
    auto const continuations = static_cast<unsigned>(_mm_movemask_epi8(continuationBytes));
    if (unsigned const taken = widenWellFormed<true>(bytes, high, continuations, out); taken != 0)
        [[likely]] {
      in += taken;
      continue;
    }
    if constexpr (kLone) {
      // Where no lead byte from C2 to F4 is followed by a continuation, every byte that is not ASCII is
      // malformed alone: no other lead byte begins a character, and no continuation follows one that does.
      auto const [belowC2, belowE0, belowF0, belowF5] = leadBounds(bytes);
      if ((((belowF5 & ~belowC2) << 1) & continuations) == 0) {
        in += widenLoneBytes(bytes, out);
        continue;
      }
    } else if (unsigned const leads = high & ~continuations; leads == 0 || continuations == 0) {
      // Without continuation bytes, or without lead bytes, every byte that is not ASCII is malformed alone.
      if constexpr (kAfterWindow) untilAfterWindow = 0;
      in += widenLoneBytes(bytes, out);
      continue;
    }
    return;
  }
}

// Widens text with malformed bytes from the window where the windows above stopped, while sixteen bytes and
// room for sixteen units are left, and answers the cursors. Each window with malformed bytes is widened
// around them, and windows go on right after it. Only where such windows come close after each other, four
// times running, as in text with about as many malformed bytes as characters, the bytes are taken one at a
// time before the next window is tried, and more of them while windows keep failing at once; a whole window
// ends that. Four clean windows running forget the close ones before them, and fewer forget one of them, so
// that text where malformed bytes are dense, but clean windows come up now and then, stays with single
// characters. The count of close windows goes on from where the last piece of the text left it, so that short
// pieces of such text do not go around their first few malformed bytes again each time. Kept out of line, so
// that the loops for well-formed text stay as they are, and on a cache line of its own, so that its loops do
// not move with the code before it. The share of cut four-byte characters goes on from piece to piece
// likewise. Where the share of such text says that it reads faster one character at a time (see
// `DenseShare`), the rest of the piece goes so at once. `history` is passed whole, so that every argument,
// and the two cursors answered, go in registers: an argument on the stack would make each caller realign its
// frame through a register of its own, which costs short pieces, such as lines, a few instructions at every
// call.
struct Cursors {
  char const* in;
  char16_t* out;
};

// Counts the stretch [start, end), in which the windows went around `faults` malformed windows, the first
// at `start`, for the share of text that reads faster one character at a time (see `DenseShare`). Called
// once a piece, after the loop below, which only counts its malformed windows: a test there at every one, to
// count a long piece a stretch at a time, made text with malformed bytes every few characters, which that
// loop takes one character at a time already, 1 to 2.5 percent slower.
inline void countDense(char const* start, char const* end, unsigned faults, DenseShare& share) {
  // Lead bytes C2 to F4 in the first malformed window, and of them E0 up, as signed bytes.
  __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(start));
  __m128i const belowF5 = _mm_cmpgt_epi8(_mm_set1_epi8(-0x0B), bytes);
  auto const leads = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x3F)), belowF5)));
  auto const longer = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x21)), belowF5)));
  auto const length = static_cast<std::size_t>(end - start);
  share.count(longer != 0 && length <= DenseShare::kEmojiFar * faults,
              (leads & (leads - 1)) == 0 && length <= DenseShare::kMostlyFar * faults,
              faults >= DenseShare::kMany);
}

[[gnu::noinline, gnu::aligned(64)]] inline Cursors widenMalformed(char const* in, char const* end,
                                                                  char16_t* out, char16_t const* outEnd,
                                                                  History& history) {
  constexpr std::ptrdiff_t kWindow = 16;
  if (history.dense.chosen()) {
    // Text that reads faster one character at a time: the rest of the piece so, as far as sixteen bytes and
    // units beyond it are sure. The form is called as the share of cut four-byte characters chose it, which
    // stays as it was meanwhile: with the call that looks at that share again, the compiler emitted this
    // function after the copies for long pieces, which moved the reads of records and the copies for short
    // pieces by a kilobyte.
    history.dense.tick();
    if (std::ptrdiff_t const sure = std::min(end - in - kWindow, outEnd - out - kWindow); sure > 0) {
      Widened const widened = !history.fours.branchless ? widenDensely<false>(in, in + sure, out)
                                                        : widenDensely<true>(in, in + sure, out);
      return {widened.in, widened.out};
    }
    return {in, out};
  }
  int closeFaults = history.closeFaults;
  constexpr std::ptrdiff_t kMost = 256;
  constexpr int kCloseFaults = 4;
  constexpr std::ptrdiff_t kFar = 4 * kWindow;
  std::ptrdiff_t stretch = kWindow / 2;
  // Of the windows before the stop: none, where malformed windows came close together before.
  std::ptrdiff_t progress = closeFaults < kCloseFaults ? kWindow : 0;
  char const* const start = in;
  unsigned faults = 0;
  for (;;) {
    if (progress >= kWindow || closeFaults < kCloseFaults) {
      closeFaults = progress >= kFar      ? 0
                    : progress >= kWindow ? std::max(closeFaults - 1, 0)
                                          : closeFaults + 1;
      stretch = kWindow / 2;
      ++faults;
      Step const step = widenAroundFault(in, end, out);
      if (step.taken == 0) break;
      in += step.taken;
      out = step.out;
    } else {
      stretch = progress != 0 ? kWindow : std::min(2 * stretch, kMost);
      // Without watching the ends where sixteen bytes and units beyond the stretch are left.
      if (std::ptrdiff_t const sure = std::min({stretch, end - in - kWindow, outEnd - out - kWindow});
          sure > 0) {
        Widened const widened = widenDensely(in, in + sure, out, history.fours);
        in = widened.in;
        out = widened.out;
      } else if (!widenSingly(in, in + std::min(end - in, stretch), end, out, outEnd)) {
        break;
      }
    }
    char const* const resumed = in;
    std::uint8_t seen = 0;  // known already
    widenByTaken<false>(in, end, out, outEnd, seen);
    if (end - in < kWindow || outEnd - out < kWindow) break;
    progress = in - resumed;
  }
  history.closeFaults = static_cast<std::uint8_t>(closeFaults);
  if (faults >= 2) countDense(start, in, faults, history.dense);
  return {in, out};
}

// The copy for short pieces' way to `widenDensely` where its windows stopped at a malformed one, at `from`:
// as the one above, and where that looks at the share of cut four-byte characters again, the stop counts for
// the share of text that reads faster one character at a time (see `DenseShare`). That look, at one stretch
// in `FourShare::kEvery`, is the only place in the copy's loops where the count fits, out of line: a count at
// each stop, or at one in four, changed how the compiler kept the copy's constants in registers, and Cyrillic
// and accented Latin text with malformed bytes read 2 to 8 percent slower by blocks of 32 to 255 bytes.
// The stop counts for the emoji score as a stretch of malformed windows close together would in a long
// piece. The look sees no distance between stops; the share of cut four-byte characters stands in for it:
// emoji text with a cut character every thirty bytes or so has a quarter or more of them cut, and emoji text
// with a random byte in a hundred fewer than one in eight. Otherwise the stop counts for the short pieces'
// side where the window holds another byte besides ASCII, and no lead byte of three: one character at a time
// from their first byte, blocks of 128 to 255 bytes of emoji text with a random byte in a hundred read 5 to
// 14 percent faster, mostly-ASCII text with stray, FF or random bytes 4 to 16, Cyrillic text with FF or
// random bytes 2 to 15, and accented Latin text with cut letters 3 to 9, but ASCII with a stray or FF byte
// every thirty bytes, whose windows hold that byte alone, 2 to 5 percent slower. Chinese text, whose windows
// hold lead bytes of three, is left to the emoji score, which counts it where it has random bytes. The side
// is read by blocks of 128 bytes or more alone: by blocks of 64 to 100 bytes emoji text with a random byte in
// a hundred read 3 to 4 percent slower one character at a time, and mostly-ASCII text with stray bytes 2 to
// 3 percent by blocks of 80. In a section of its own, which the linker puts after the module's other code,
// so that the code before keeps its place.
[[gnu::noinline, gnu::section(".text_storefs_dense")]] inline void lookAgainAtStop(History& history,
                                                                                   char const* from,
                                                                                   char const* to) {
  history.fours = lookAgain(from, to, history.fours);
  if (history.dense.chosen()) return;
  // Lead bytes E0 to F4 in the window, as signed bytes, where three in sixteen of the last four-byte
  // characters or more were cut; or two bytes besides ASCII, and no lead byte E0 to EF.
  __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(from));
  auto const longer = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
      _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x21)), _mm_cmpgt_epi8(_mm_set1_epi8(-0x0B), bytes))));
  FourShare const& fours = history.fours;
  bool const cut = 16 * fours.cut >= 3 * fours.fours;
  bool const emoji = longer != 0 && cut;
  auto const others = static_cast<unsigned>(_mm_movemask_epi8(bytes));
  auto const threes = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
      _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x21)), _mm_cmpgt_epi8(_mm_set1_epi8(-0x10), bytes))));
  history.dense.countStop(emoji, !emoji && threes == 0 && (others & (others - 1)) != 0);
}

inline Widened widenDenselyAtStop(char const* from, char const* until, char16_t* to, History& history) {
  Widened const widened =
      !history.fours.branchless ? widenDensely<false>(from, until, to) : widenDensely<true>(from, until, to);
  if (--history.fours.untilLook == 0) lookAgainAtStop(history, from, widened.in);
  return widened;
}

// The copy for short pieces' way on where its windows stopped at a malformed one, at `from`, after widening
// some of the piece: the malformed sequence is stepped past alone, and the windows go on after it, where the
// last four-byte characters that the share of cut ones looked at were whole, or there were none; otherwise
// the copy's stretch, one character at a time to `until`. In accented Latin text with a character cut every
// 15 to 45 bytes, the windows widen a window or so before each stop, and the stretch then widened mostly
// two-byte letters one at a time: blocks of 48 to 255 bytes read 4.5 to 14 percent faster with the step, and
// Cyrillic text with an FF byte every 30 bytes 2 to 7 percent by blocks of 64 to 255. In emoji text cut
// every ten bytes or so the windows stop again a few bytes after each step, and blocks of 32 to 65 bytes
// read up to 2.5 percent slower with it; such text has cut four-byte characters, which keep it to the
// stretch. Out of line, in the section of the look above, so that the copy grows by a test and a call
// alone, 72 bytes: made in the copy, the step grew it by 250 bytes and changed how it kept its cursors in
// registers, and emoji text cut every ten bytes and mostly-ASCII text with a random byte in ten read 1 to 3
// percent slower by blocks of 32 to 200 bytes, with the test of the share or without. `end - from` is more
// than sixteen bytes, and so is the room at `to`.
[[gnu::noinline, gnu::section(".text_storefs_dense")]] inline Widened widenAfterSome(
    char const* from, char const* until, char const* end, char16_t* to, History& history) {
  if (history.fours.cut == 0) {
    if (Step const step = widenAroundFault(from, end, to); step.taken != 0) {
      return {from + step.taken, step.out};
    }
  }
  return widenDenselyAtStop(from, until, to, history);
}

}  // namespace windows
#endif

// With windows, the widening is inlined whole into the function that calls it, whose local cursors then
// stay in registers through the window loops. One character at a time, inlined whole, it keeps a
// character's bytes on the stack and takes twice as long, so there it stays a function of its own, which
// begins a cache line, so that its loops do not move with the code before it.
#if STOREFS_UTF8_WINDOWS
#define STOREFS_UTF8_WIDEN_INLINE [[gnu::always_inline]] inline
#else
#define STOREFS_UTF8_WIDEN_INLINE [[gnu::noinline, gnu::aligned(64)]] inline
#endif

// Widens until the input ends, the output is full, or the input's end cuts a character. `history` carries
// what one piece of a text tells of the next. `kShort`: the piece is shorter than `kShortPiece` bytes, and
// the widening leaves as soon as its windows leave fewer than sixteen bytes; a copy of its own, so that the
// loops for longer pieces stay as they are. `kAfterWindow`: a run of ASCII that a whole window begins is
// tested from the byte after that window (see `windows::widenByTaken`); a copy of its own too, for pieces of
// a few kilobytes, where it pays. `kLone`: windows of ASCII and lone malformed bytes are widened whole
// wherever no lead byte in them is followed by a continuation; another copy, for ASCII text with random
// bytes.
inline constexpr std::ptrdiff_t kShortPiece = 256;

template <bool kUseWindows = kWindows, bool kShort = false, bool kAfterWindow = false, bool kLone = false>
STOREFS_UTF8_WIDEN_INLINE void widen(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                                     [[maybe_unused]] History& history) {
  // With windows, the last bytes that they leave are taken one at a time, and so are the bytes of a short
  // piece from where its windows stop at malformed bytes, more of them while windows keep failing at once;
  // without, everything.
  constexpr std::ptrdiff_t kLeast = 16;
  std::ptrdiff_t stretch = kLeast;
  for (;;) {
#if STOREFS_UTF8_WINDOWS
    if constexpr (kUseWindows) {
      constexpr std::ptrdiff_t kMost = 256;
      constexpr std::ptrdiff_t kMalformedLeast = 256;
      static_assert(kShortPiece <= kMalformedLeast, "a short piece never goes around malformed bytes");
      char const* const before = in;
      if constexpr (kShort) {
        windows::widen(in, end, out, outEnd);
      } else {
        windows::widenByTaken<kAfterWindow, kLone>(in, end, out, outEnd, history.untilAfterWindow);
      }
      if constexpr (kShort) {
        // The last few bytes of a piece, the common way out. Such a piece is too short to go around
        // malformed bytes.
        if (end - in < kLeast) {
          widenSingly(in, end, end, out, outEnd);
          return;
        }
      } else if (kLone && end - in >= kLeast && outEnd - out >= kLeast) {
        // Windows of ASCII and lone malformed bytes are widened by the loop above, so malformed bytes that
        // stop it are rare: each is gone around alone, and the loop goes on after it.
        if (windows::Step const step = windows::widenAroundFault(in, end, out); step.taken != 0) {
          in += step.taken;
          out = step.out;
          continue;
        }
      } else if (end - in >= kMalformedLeast && outEnd - out >= kLeast) {
        // At malformed bytes, with enough left that going around them pays for setting out.
        windows::Cursors const rest = windows::widenMalformed(in, end, out, outEnd, history);
        in = rest.in;
        out = rest.out;
      }
      stretch = in != before ? kLeast : std::min(2 * stretch, kMost);
    }
#endif
    char const* const until = kUseWindows ? in + std::min(end - in, stretch) : end;
#if STOREFS_UTF8_WINDOWS
    if constexpr (kUseWindows) {
      // Without watching the ends where sixteen bytes and units beyond the stretch are left.
      if (std::ptrdiff_t const sure = std::min({until - in, end - in - kLeast, outEnd - out - kLeast});
          sure > 0) {
        // In the copy for short pieces, windows that widened some of the piece before they stopped (the
        // stretch is the least then) may step past the malformed sequence alone (see
        // `windows::widenAfterSome`). Windows that stop at once keep to the stretches, which are faster
        // where malformed bytes come closer together than a window: emoji text cut every ten bytes read 5
        // to 20 percent slower by blocks of 32 to 255 bytes when each of its malformed bytes was stepped
        // past so.
        Widened const widened = !kShort ? widenDensely(in, in + sure, out, history.fours)
                                : stretch == kLeast
                                    ? windows::widenAfterSome(in, in + sure, end, out, history)
                                    : windows::widenDenselyAtStop(in, in + sure, out, history);
        in = widened.in;
        out = widened.out;
        continue;
      }
    }
#endif
    if (!widenSingly(in, until, end, out, outEnd)) return;
    if (in == end || out == outEnd) return;
  }
}

// Widens a piece shorter than two windows: its windows, then the rest one character at a time. Where the
// windows stop at malformed bytes, fewer than two windows' bytes are left, too few for the stretches without
// watching the ends that the copy for short pieces calls out of line: that call makes the copy keep its
// cursors on the stack and set up its constants again, which costs a faulted block of a few dozen bytes more
// than it saves. This copy calls nothing, so they stay in registers.
inline constexpr std::ptrdiff_t kTwoWindows = 32;

template <bool kUseWindows = kWindows>
STOREFS_UTF8_WIDEN_INLINE void widenTwoWindows(char const*& in, char const* end, char16_t*& out,
                                               char16_t const* outEnd) {
#if STOREFS_UTF8_WINDOWS
  if constexpr (kUseWindows) windows::widen(in, end, out, outEnd);
#endif
  widenSingly(in, end, end, out, outEnd);
}

template <bool kUseWindows = kWindows, bool kShort = false, bool kAfterWindow = false, bool kLone = false>
void widen(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd) {
  History history{};
  widen<kUseWindows, kShort, kAfterWindow, kLone>(in, end, out, outEnd, history);
}

}  // namespace storefs::fileutils::utf8
