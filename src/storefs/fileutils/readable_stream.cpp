#include "storefs/fileutils/readable_stream.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "storefs/fileutils/utf8_widen.hpp"

namespace storefs::fileutils {
namespace {

constexpr std::int64_t MAX_READ_SIZE = 4;  // the longest UTF-8 sequence
constexpr std::size_t kFew = 16;           // fewer bytes are widened one character at a time
// Short pieces shorter than this keep the windows where the share of text that reads faster one character
// at a time chose that way (see `widenShortByShare`), and shorter than the second where the stops of short
// pieces chose it for text other than emoji text (see `utf8::DenseShare::kShortSide`).
constexpr std::ptrdiff_t kDenseShortLeast = 64;
constexpr std::ptrdiff_t kDenseShortSideLeast = 128;
// Short pieces shorter than this keep the copy for short pieces whatever the share of short pieces that take
// runs of ASCII says (see `widenShortByRuns`).
constexpr std::ptrdiff_t kRunsShortLeast = 96;
using utf8::isContinuation;
using utf8::kSubstitute;

// A piece shorter than `utf8::kShortPiece`, at the end of this file.
void widenShort(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                utf8::History& history);

#if STOREFS_UTF8_WINDOWS
// A piece of `utf8::EmojiShare::kLeast` bytes or more, long or short; at the end of this file too.
void widenFromEmojiLeast(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                         utf8::History& history);
// A short piece of two windows or more, by the share of dense malformed bytes (see `utf8::DenseShare`); after
// that one.
void widenShortByShare(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                       utf8::History& history);
// A short piece where the copy for short pieces would begin, by the share of short pieces that take runs
// of ASCII (see `utf8::ShortRunsShare`); in a section of its own after that one.
void widenShortByRuns(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                      utf8::History& history);
#endif

// Widening sets up constants and registers that a few bytes are not worth, so it stands apart. Its cursors
// are local, so that they stay in registers whatever the stores of units may alias. A short piece has a copy
// of its own, which leaves as soon as the windows are done. Each copy begins a cache line, so that its loops
// do not move with the code before it.
template <bool kShort>
[[gnu::noinline, gnu::aligned(64)]] void widenMany(char const*& in, char const* end, char16_t*& out,
                                                   char16_t const* outEnd, utf8::History& history) {
  char const* from = in;
  char16_t* to = out;
  utf8::widen<utf8::kWindows, kShort>(from, end, to, outEnd, history);
  in = from;
  out = to;
}

// Pieces of at least 256 bytes; defined at the end of the file, so that the code before it lies where it lay
// before there was a choice to make.
void widenLong(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
               utf8::History& history);

// With windows, a piece long enough for the choice of emoji text's copy goes to it whether short or long,
// and on from there, so that a piece needs one test of its length, as before that choice, and the copy for
// short pieces keeps its code: a test of the length there made the compiler lay out its way for pieces of a
// few bytes otherwise, and text cut every thirty characters read 3% slower by blocks of 17 bytes.
void widenMany(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
               utf8::History& history) {
#if STOREFS_UTF8_WINDOWS
  if (end - in < utf8::EmojiShare::kLeast) {
    widenShort(in, end, out, outEnd, history);
  } else {
    widenFromEmojiLeast(in, end, out, outEnd, history);
  }
#else
  if (end - in < utf8::kShortPiece) {
    widenShort(in, end, out, outEnd, history);
  } else {
    widenLong(in, end, out, outEnd, history);
  }
#endif
}

// Widens a few bytes one at a time, as `utf8::widen` would.
void widenFew(char const*& in, char const* end, char16_t*& out) {
  while (in != end) {
    if (static_cast<unsigned char>(*in) < 0x80) {
      *out++ = static_cast<unsigned char>(*in++);
      continue;
    }
    utf8::Character const next = utf8::character(in, end);
    if (next.length == 0) return;
    *out++ = next.unit;
    in += next.length;
  }
}

constexpr std::ptrdiff_t kFromAsciiMost = utf8::History::kFromAsciiMost;
// The least that the stream's length from which a block that begins with ASCII no longer takes the copy
// below can be: with windows, that of the mostly-ASCII state, 192 bytes, from which every block goes to the
// choice of emoji text's copy, as it would from 192 bytes if it did not begin with ASCII.
#if STOREFS_UTF8_WINDOWS
constexpr std::ptrdiff_t kFromAsciiLeast = utf8::History::kMostlyFromAsciiMost;
#else
constexpr std::ptrdiff_t kFromAsciiLeast = utf8::kShortPiece;
#endif

// With windows, a block of sixteen to 1023 bytes whose first sixteen are ASCII, as most blocks of most text
// begin, or a line that short of mostly ASCII text. It is widened here up to its first other byte, sixteen
// bytes at a time and with sixteen-byte registers alone, which spares a short block of ASCII the setting out
// of the window loops. What follows is likely mostly ASCII too, so a few hundred bytes of it are widened a
// character at a time between runs of ASCII, until longer characters come close together; the windows take
// the rest. Fewer than sixteen bytes left are widened in one with the ASCII before them if they are ASCII
// too, and one character at a time if not. Out of line, so that the read's own loop stays as it is for blocks
// of a few bytes, and on a cache line, so that its loops keep their place when the copies before it change
// size.
[[gnu::noinline, gnu::aligned(64)]] void widenFromAscii(char const*& in, char const* end, char16_t*& out,
                                                        char16_t const* outEnd, utf8::History& history) {
  constexpr auto kFewBytes = static_cast<std::ptrdiff_t>(kFew);
  constexpr std::ptrdiff_t kSparseMost = 512;
  char const* from = in;
  char16_t* to = out;
  std::size_t const ascii = utf8::widenAsciiWindows(from, end, to);
  from += ascii;
  to += ascii;
  if (end - from >= kFewBytes && (end - from > kSparseMost || !utf8::widenSparsely(from, end, to))) {
    in = from;
    out = to;
    widenMany(in, end, out, outEnd, history);
    return;
  }
  // A block that the windows widened whole, as every block of 16 bytes of ASCII is, has nothing left to
  // widen: its last sixteen bytes widened again, the same, cost such a block 12 of the 155 instructions of
  // its read, and ASCII text read 1.4 to 3.9 percent slower by blocks of 16 bytes than before the windows.
  if (from == end || utf8::widenAsciiLast(from, end, to)) {
    to += end - from;
    from = end;
  } else {
    widenFew(from, end, to);
  }
  in = from;
  out = to;
}

// Chooses once, by how many bytes there are, between the ways above. Inlined into the read of blocks, whose
// loop goes around it for every block. `kShared`, for that read alone: the length from which a block that
// begins with ASCII takes the way of long pieces is the one that goes with the stream's share of sparse
// letters (see `utf8::History::fromAsciiMost`), 560 bytes rather than 1 KiB in text whose letters besides
// ASCII are sparse. The copy above would send most such blocks on to that way after their first run of
// ASCII, a few dozen bytes long; taken at once, as by a block of 1 KiB, it spares them a call and a loop,
// 4 to 6 percent of the instructions by blocks of 600 to 1000 bytes. Shorter blocks keep the copy, which most
// often widens them whole: at 512 bytes, the way of long pieces took 1.5 percent more instructions; from 560
// bytes on, fewer. The length is compared from the stream's state where the constant was, in an instruction
// of the same size, so that no block pays an instruction more and the read keeps its code as it was: a test
// of the share before the call of the copy cost blocks of 17 bytes of ASCII 1 percent. The compiler is told
// that the length is at least that of the mostly-ASCII state (192 bytes, see `widenFromEmojiLeast`), so
// that a block that reaches it goes to the call of the choice of emoji text's copy at once, as it did, and
// that most blocks are shorter, which keeps the read's blocks in the order they had. The copy out of line
// below keeps the constant: a test there moved the reads of lines, and lines of mostly-ASCII text read 5 to 6
// percent slower.
template <bool kShared = false>
[[gnu::always_inline]] inline void widenBlock(char const*& in, char const* end, char16_t*& out,
                                              char16_t const* outEnd, utf8::History& history) {
  if (end - in >= static_cast<std::ptrdiff_t>(kFew)) {
    bool shorter = end - in < kFromAsciiMost;
    if constexpr (kShared) {
      if (end - in >= history.fromAsciiMost && end - in < kFromAsciiLeast) __builtin_unreachable();
      shorter = __builtin_expect(end - in < history.fromAsciiMost, true);
    }
    if (utf8::kWindows && shorter && utf8::isAscii16(in)) {
      widenFromAscii(in, end, out, outEnd, history);
    } else {
      widenMany(in, end, out, outEnd, history);
    }
  } else {
    widenFew(in, end, out);  // a few bytes are not worth the call
  }
}

// The same, out of line: for a block that finishes a character which the last one cut, and for a line that is
// not mostly ASCII, so that the read of blocks alone has it inlined, and as it was. It begins a cache line,
// so that it and the reads after it keep their place when the copies of the widening before it change size.
[[gnu::noinline, gnu::aligned(64)]] void widenBlockApart(char const*& in, char const* end, char16_t*& out,
                                                         char16_t const* outEnd, utf8::History& history) {
  widenBlock(in, end, out, outEnd, history);
}

// The `count` bytes at `in`, fewer than four, as a word whose lowest byte is the first, with zeros above
// them.
std::uint32_t fewBytes(char const* in, std::size_t count) {
  auto const byte = [in](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(in[i])}; };
  std::uint32_t word = count > 0 ? byte(0) : 0;
  if (count > 1) word |= byte(1) << 8;
  if (count > 2) word |= byte(2) << 16;
  return word;
}

// The first line feed or carriage return, which is where the line ends, looked for in one pass: a search for
// each would pass over the line twice. Sixteen bytes at a time, and the last few with the sixteen that end
// with them; a line end is found without a call, and a file without line feeds is not searched to its end
// for a carriage return.
[[gnu::always_inline]] inline std::size_t findLineEnd(std::string_view bytes) {
  char const* const data = bytes.data();
  std::size_t const size = bytes.size();
#if defined(__SSE2__)
  constexpr std::size_t kWindow = 16;
  if (size >= kWindow) {
    auto const lineEnds = [](char const* at) {
      __m128i const window = _mm_loadu_si128(reinterpret_cast<__m128i const*>(at));
      __m128i const ends = _mm_or_si128(_mm_cmpeq_epi8(window, _mm_set1_epi8('\n')),
                                        _mm_cmpeq_epi8(window, _mm_set1_epi8('\r')));
      return static_cast<unsigned>(_mm_movemask_epi8(ends));
    };
    std::size_t start = 0;
    for (; size - start >= kWindow; start += kWindow) {
      if (unsigned const found = lineEnds(data + start); found != 0) {
        return start + static_cast<std::size_t>(std::countr_zero(found));
      }
    }
    if (start == size) return bytes.npos;
    // The bytes of the last window before `start` were looked at already.
    unsigned const found = lineEnds(data + size - kWindow) >> (kWindow - (size - start));
    return found != 0 ? start + static_cast<std::size_t>(std::countr_zero(found)) : bytes.npos;
  }
#endif
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' || data[i] == '\r') return i;
  }
  return bytes.npos;
}

}  // namespace

void ReadableStream::set_file(vfs::File file) {
  file_ = std::move(file);
  fileSize_ = -1;
}

void ReadableStream::open() {
  if (!file_) throw std::runtime_error("The channel has no file.");
  history_.restart();
  auto stream = std::make_unique<vfs::ifstream>(*file_, std::ios::binary);
  fileSize_ = stream->seekg(0, std::ios::end).tellg();
  stream_ = std::move(stream);
  move_to(0);
}

void ReadableStream::move_to(std::int64_t position) {
  bytes().pubseekpos(position);
  forget_carried();
}

void ReadableStream::seek(std::int64_t position) {
  move_to(position < 0 ? fileSize_ : std::min(position, fileSize_));
}

std::size_t ReadableStream::block_size_for(std::uint64_t n) const {
  constexpr std::int64_t kLeast = 4096;  // the file may hold more than its size said
  return std::min(n, static_cast<std::uint64_t>(std::max(fileSize_ - tell(), kLeast)));
}

// The bytes so far begin a character, so it takes them all and perhaps some of `piece`. Answers how many of
// the piece's bytes it took; the piece is too short to finish it if all of them.
std::size_t ReadableStream::finish_carried(std::string_view piece, bool final, char16_t*& out) {
  std::size_t const kept = carriedCount_;
  std::size_t const added = std::min(piece.size(), sizeof carried_ - kept);  // fewer than four
  std::uint32_t const word = carried_ | fewBytes(piece.data(), added) << 8 * kept;
  std::array<char, sizeof word> joined;
  std::memcpy(joined.data(), &word, sizeof word);
  utf8::Character next = utf8::character(joined.data(), joined.data() + kept + added);
  if (next.length == 0) {
    if (!final) {
      carried_ = word;
      carriedCount_ = static_cast<std::uint8_t>(kept + added);
      return added;
    }
    next = {utf8::kReplacement, kept + added};
  }
  *out++ = next.unit;
  carriedCount_ = 0;
  return next.length - kept;
}

// The output has room for every unit, so only a character that the end cuts is left where the widening
// stopped: it is shorter than four bytes, and every byte of it is one that such a character may begin with.
inline char16_t* ReadableStream::keep_cut(std::string_view piece, char const* in, bool final, char16_t* out) {
  if (in != piece.data() + piece.size()) {
    if (final) {
      *out++ = utf8::kReplacement;
    } else {
      auto const left = static_cast<std::size_t>(piece.data() + piece.size() - in);
      carried_ = fewBytes(in, left);
      carriedCount_ = static_cast<std::uint8_t>(left);
    }
  }
  return out;
}

// A block that finishes a character which the last one cut.
char16_t* ReadableStream::decode_many(std::string_view piece, bool final, char16_t* out,
                                      char16_t const* outEnd) {
  char const* in = piece.data() + finish_carried(piece, final, out);
  if (carriedCount_ != 0) return out;
  widenBlockApart(in, piece.data() + piece.size(), out, outEnd, history_);
  return keep_cut(piece, in, final, out);
}

// Everything is widened here. A character that the end of a block cuts waits in `carried_` for the next
// block, as the decoder would keep it, and at the end of the file becomes one U+FFFD, as the decoder makes
// it.
inline char16_t* ReadableStream::decode(std::string_view piece, bool final, char16_t* out,
                                        char16_t const* outEnd) {
  if (carriedCount_ != 0) return decode_many(piece, final, out, outEnd);
  char const* in = piece.data();
  widenBlock<true>(in, in + piece.size(), out, outEnd, history_);
  return keep_cut(piece, in, final, out);
}

template <>
std::size_t ReadableStream::do_read(char16_t* out, std::size_t n, std::uint64_t& bytesRead) {
  char16_t* end = out;
  bytesRead = 0;
  for (bool atEnd = false; !atEnd;) {
    std::string_view const ahead = bytes().lookAhead();
    atEnd = ahead.empty();
    if (!atEnd && bytesRead == n) break;
    std::string_view const piece = ahead.substr(0, n - bytesRead);
    end = decode(piece, atEnd, end, out + n + kCarriedUnits);
    bytes().consume(piece.size());
    bytesRead += piece.size();
  }
  return static_cast<std::size_t>(end - out);
}

std::size_t ReadableStream::get_next_char_no_reposition(char16_t& ch) {
  forget_carried();
  std::string_view const ahead = bytes().lookAhead(MAX_READ_SIZE);
  if (ahead.empty()) return 0;

  // Room for one unit stops the decoder after one character. If even that does not fit, it is a pair.
  char16_t units[2];
  char16_t* out = units;
  char const* in = ahead.data();
  decoder_.convert(out, units + 1, in, ahead.data() + ahead.size(), true);
  if (out == units) decoder_.convert(out, units + 2, in, ahead.data() + ahead.size(), true);
  ch = out == units + 1 ? units[0] : kSubstitute;

  auto const count = static_cast<std::size_t>(in - ahead.data());
  bytes().consume(count);
  return count;
}

void ReadableStream::reposition_at_code_pt_beg() {
  std::string_view const ahead = bytes().lookAhead();
  if (ahead.empty() || !isContinuation(ahead[0])) return;

  std::int64_t const position = tell();
  std::int64_t const earliest = std::max<std::int64_t>(position - (MAX_READ_SIZE - 1), 0);
  move_to(earliest);
  // A stray continuation byte is a character of its own, so this stops at it unless a lead byte claims it.
  std::int64_t start = earliest;
  for (char16_t dropped; get_next_char_no_reposition(dropped) != 0 && tell() <= position;) start = tell();
  move_to(start);
}

std::uint64_t ReadableStream::skip(std::uint64_t n) {
  std::int64_t const start = tell();
  auto const left = static_cast<std::uint64_t>(std::max<std::int64_t>(fileSize_ - start, 0));
  std::int64_t const limit = start + static_cast<std::int64_t>(std::min(n, left));

  move_to(limit);
  reposition_at_code_pt_beg();
  if (char16_t dropped; tell() < limit) get_next_char_no_reposition(dropped);
  return static_cast<std::uint64_t>(tell() - start);
}

namespace {

// Whether a piece of sixteen bytes or more is mostly ASCII: at most two characters of other kinds begin
// among its first thirty-two bytes, or among its first and last sixteen where it is shorter. Latin text with
// accents in most words, and text of other alphabets, hardly ever has so few.
bool isSparse(char const* in, char const* end) {
  // Both counts, and one branch on their sum: a branch on the first alone would go either way in text
  // with a few accents in every word.
  constexpr int kMostOthers = 2;
  return utf8::othersIn16(in) + utf8::othersIn16(in + std::min<std::ptrdiff_t>(16, end - in - 16)) <=
         kMostOthers;
}

}  // namespace

// As `decode`, for a line: a line of mostly ASCII text takes the way of a block that begins with ASCII even
// where one of its first words does not, since most of it is ASCII. Inlined whole into the loop that reads
// a line, which keeps the block reads' code as it is.
[[gnu::always_inline]] inline char16_t* ReadableStream::decode_line(std::string_view piece, bool final,
                                                                    char16_t* out, char16_t const* outEnd) {
  if (carriedCount_ != 0) return decode_many(piece, final, out, outEnd);
  char const* in = piece.data();
  char const* const end = in + piece.size();
  if (utf8::kWindows && end - in >= static_cast<std::ptrdiff_t>(kFew) && end - in < kFromAsciiMost &&
      (utf8::isAscii16(in) || isSparse(in, end))) {
    widenFromAscii(in, end, out, outEnd, history_);
  } else {
    widenBlockApart(in, end, out, outEnd, history_);
  }
  return keep_cut(piece, in, final, out);
}

// An ASCII byte is a whole character wherever it stands, so it can be found before anything is decoded.
template <class Find>
[[gnu::always_inline]] inline void ReadableStream::append_up_to_byte(Find find, std::u16string& out) {
  forget_carried();
  for (bool done = false; !done;) {
    std::string_view piece = bytes().lookAhead();
    std::size_t const found = find(piece);
    done = piece.empty() || found != piece.npos;
    if (found != piece.npos) piece = piece.substr(0, found + 1);

    std::size_t const before = out.size();
    out.resize(before + piece.size() + kCarriedUnits);
    out.resize(static_cast<std::size_t>(decode_line(piece, done, &out[before], out.data() + out.size()) -
                                        out.data()));
    bytes().consume(piece.size());
  }
}

// The reads of records follow the rest of this file's code, in the section of the copy for short pieces, and
// after that copy. Placed among that code, the longer code of a line's loop moved the read of blocks away
// from the copies it widens with, and the copies for malformed text against both, and reads of a few hundred
// bytes of text with malformed bytes ran up to five percent slower, their own code unchanged.
[[gnu::section(".text.storefs.tail")]] void ReadableStream::append_up_to_unit(char16_t delimiter,
                                                                              std::u16string& out) {
  if (delimiter < 0x80 && delimiter != kSubstitute) {
    append_up_to_byte(
        [delimiter](std::string_view piece) { return piece.find(static_cast<char>(delimiter)); }, out);
    return;
  }
  for (char16_t ch; get_next_char_no_reposition(ch) != 0;) {
    out += ch;
    if (ch == delimiter) return;
  }
}

[[gnu::section(".text.storefs.tail")]] std::uint64_t ReadableStream::read_up_to_newline(std::u16string& out) {
  std::int64_t const start = tell();
  append_up_to_byte(findLineEnd, out);
  if (tell() != start && out.back() == u'\r' && bytes().lookAhead().starts_with('\n')) {
    out += u'\n';
    bytes().consume(1);
  }
  return static_cast<std::uint64_t>(tell() - start);
}

[[gnu::section(".text.storefs.tail")]] std::uint64_t ReadableStream::read_up_to(std::u16string_view eor,
                                                                                std::u16string& out) {
  out.clear();
  std::int64_t const before = tell();
  // Most records begin a character, which is seen here without a call.
  if (std::string_view const ahead = bytes().lookAhead(); !ahead.empty() && isContinuation(ahead[0])) {
    reposition_at_code_pt_beg();
  }
  if (eor == u"\r\n") {
    read_up_to_newline(out);
  } else {
    append_up_to_unit(eor.empty() ? u'\0' : eor[0], out);
  }
  return static_cast<std::uint64_t>(std::max<std::int64_t>(tell() - before, 0));
}

namespace {

// The code that a piece shorter than `utf8::kShortPiece` goes to first. A piece of two windows or more goes
// on to the copy for short pieces before anything is set up here. A shorter one is widened here, with no call
// in the loops: that copy widens the bytes after a malformed window a stretch at a time out of line, and so
// keeps its cursors on the stack, which costs a block of fewer than 32 bytes more than it saves. A third
// branch in the choice above would make the compiler keep that choice out of the read's loop, which costs
// reads of a byte or a few a call. In a section of its own, which follows the rest of this file's code, so
// that that code keeps its layout: placed among it, this code moved the read and the copies against one
// another, and reads by lines or by blocks of 48 bytes ran a few percent slower. It begins a kilobyte: where
// it began only a cache line, once the reads of records had moved after it, reads of 17 to 31 bytes of text
// with malformed bytes lost 2 to 5 percent, and those of lines with cut characters 2 to 4. A piece of two
// windows or more goes on through the choice of the share of dense malformed bytes, after the choice of emoji
// text's copy: the test here made this code longer, which moved its loops for pieces of 16 to 31 bytes and
// the reads of records after it, and mostly-ASCII text read 4 to 6 percent slower by blocks of 16 bytes.
[[gnu::noinline, gnu::aligned(1024), gnu::section(".text.storefs.tail")]] void widenShort(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  if (end - in >= utf8::kTwoWindows) [[likely]] {
#if STOREFS_UTF8_WINDOWS
    widenShortByShare(in, end, out, outEnd, history);
#else
    widenMany<true>(in, end, out, outEnd, history);
#endif
    return;
  }
  char const* from = in;
  char16_t* to = out;
  utf8::widenTwoWindows(from, end, to, outEnd);
  in = from;
  out = to;
}

// A piece of a kilobyte or more of text with malformed bytes has runs of ASCII that a whole window
// begins tested from the byte after that window, which gains ASCII text with a malformed byte in every few
// words. That copy marks the history where a piece held a lone malformed byte between ASCII, and the next
// piece takes it again; other pieces take the copy they took before, and one in `kFaultLookEvery` takes this
// one to look for malformed bytes. Well-formed text keeps the copy it had: there the window widened apart
// cost text with runs of ASCII a few dozen bytes long, such as ASCII with an accented letter in every 60
// bytes or so, 2.5 to 5 percent. Marking the history in the other copy too cost faulted text read by blocks
// of a kilobyte 1.5 to 2 percent. From 1 KiB rather than 2 KiB, since below 2 KiB, ASCII with a malformed
// byte in every few words or with random bytes read 2 to 3 percent slower by blocks of 1 KiB than before the
// windows for malformed bytes, and the look below keeps other text from this copy. Shorter pieces keep the
// copy above, which tests them from the window itself and so stays as it was: with the new test in that copy,
// faulted text of longer characters read by blocks of a few hundred bytes lost about two percent. Its own
// function, in the section of the copies below, so that the choice for long pieces and the code before it
// keep their place.
constexpr std::ptrdiff_t kAfterWindowPiece = std::ptrdiff_t{1} << 10;
constexpr std::uint8_t kFaultLookEvery = 16;
void widenAfterWindow(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                      utf8::History& history);

// ASCII text with random bytes, which the last pieces' share of windows of lone malformed bytes chooses
// (see `utf8::LoneShare`), takes a copy of its own, in which such windows are widened whole, where the copy
// above goes around each of them one malformed sequence at a time: ASCII with one random byte in ten takes
// 29 percent fewer instructions so, and reads 1.27 times as fast by blocks of 4 KiB to 1 MiB. A choice made
// from the text, rather than a test in the one copy, keeps text of longer characters on the code it ran
// before: a quick way around a lone byte in that copy made Cyrillic and mixed text with cut characters 4-6
// percent slower. The choice between the two copies is made in a function of its own, which the choice
// below calls where it called the copy above, so that its code stays as it was: made there, it moved that
// choice's loops for text that mixes ASCII closely with other characters. Both lie in a section of their
// own, which the linker puts after the long pieces' section: the compiler puts a function before the one
// that calls it, and in that section they moved the choice below. Only pieces that would take the copy
// above come here, so well-formed text never pays for the choice but in one long piece of
// `kFaultLookEvery`; the new copy marks nothing, and pieces come here while it is chosen. The same look
// sends text for which the copy above does not pay, any text of longer characters with malformed bytes and
// ASCII with few of them, on to the usual copy (see `utf8::LoneShare`), where the copy above cost it 1 to 2.5
// percent by blocks of 2 to 16 KiB. The windows with malformed bytes that either copy goes around mark
// nothing: marking them brought such text here at every long piece, which cost it the call and the look.
#if STOREFS_UTF8_WINDOWS
void widenLoneAfterWindow(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                          utf8::History& history);
#endif
void widenFromAKilobyte(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                        utf8::History& history);

#if STOREFS_UTF8_WINDOWS
// The widening around malformed bytes under another name, for the choice below, as for `widenManyByTaken`: a
// call by its own name there would change where the compiler emits it.
utf8::windows::Cursors widenMalformedByShare(char const* in, char const* end, char16_t* out,
                                             char16_t const* outEnd, utf8::History& history)
    __attribute__((alias("_ZN7storefs9fileutils4utf87windows14widenMalformedEPKcS4_PDsPKDsRNS1_7HistoryE")));
#endif

// Long pieces of text whose letters besides ASCII are sparse; after the choice below.
void widenSparse(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                 utf8::History& history);

// A long piece of text that mixes ASCII closely with other characters, such as mostly-ASCII text with a
// letter or a symbol in every word or two, has its windows widened first, up to a malformed sequence if it
// holds one; the rest, and other long pieces, go on as before, by runs where the share of windows of ASCII
// alone that the stream keeps says that the letters besides ASCII are sparse, and after windows where the
// text held malformed bytes. A piece of 16 KiB or more is looked at itself; a shorter one goes window by
// window where that share says that the text mixes so, which gains mostly-ASCII text read by blocks of 256
// bytes to 4 KiB 4 to 14 percent, and pays a test where it does not; a malformed sequence there sets the
// share back. The share is tested for runs first, and the windows of the shorter pieces lie out of the way,
// so that a piece taken by runs reaches them by the instructions and the jumps it took before: with the
// windows tested first, and on the straight path, ASCII text with sparse accents read by blocks of 600 bytes
// to 1.5 KiB ran 6 to 11 percent slower. The same loop serves both, and the share the one byte that held
// whether runs were chosen: a loop of its own for the shorter pieces, even a function of a few instructions,
// added entries to the unwinding tables that come before the code, which moved all of it by a kilobyte. Out
// of line, so that the choice adds no code to the reads of short pieces and lines, and in a section of its
// own, which the linker puts after the rest of the stream's code: placed among it, it moved the widening's
// loops, which made text with malformed bytes and lines of accented text a few percent slower.
[[gnu::noinline, gnu::section(".text.storefs.long")]] void widenLong(char const*& in, char const* end,
                                                                     char16_t*& out, char16_t const* outEnd,
                                                                     utf8::History& history) {
  bool windows = false;
#if STOREFS_UTF8_WINDOWS
  // Long enough that a look at how its text mixes ASCII with other characters costs little.
  constexpr std::ptrdiff_t kMixedLeast = std::ptrdiff_t{16} << 10;
  static_assert(kMixedLeast >= utf8::windows::kMixSample);
  windows = end - in >= kMixedLeast && utf8::windows::mixesAscii(in);
#endif
  if (!windows) {
    if (history.sparse.untilLook-- == 0) [[unlikely]] {
      history.share(utf8::lookAtSparse(in, end, history.sparse));
    }
    if (history.sparse.sparse()) {
      widenSparse(in, end, out, outEnd, history);
      return;
    }
#if STOREFS_UTF8_WINDOWS
    windows = history.sparse.mixed() && end - in < kMixedLeast;
#endif
  }
#if STOREFS_UTF8_WINDOWS
  if (windows) [[unlikely]] {
    char const* from = in;
    char16_t* to = out;
    utf8::windows::widenMixed(from, end, to, outEnd);
    in = from;
    out = to;
    if (end - from >= static_cast<std::ptrdiff_t>(kFew)) history.sparse = utf8::SparseShare::afterFault();
  }
#endif
#if STOREFS_UTF8_WINDOWS
  if (history.dense.chosen()) [[unlikely]] {
    // Text that reads faster one character at a time, from the first byte on (see `utf8::DenseShare`), which
    // a piece of 256 to 511 bytes would otherwise reach only where its first window is malformed: emoji text
    // with a cut character every thirty bytes or so read 2.5 to 4 percent faster by blocks of 256 bytes
    // without it, and 8 with it. After the mixed windows, which leave this share as it was.
    utf8::windows::Cursors const rest = widenMalformedByShare(in, end, out, outEnd, history);
    in = rest.in;
    out = rest.out;
  }
#endif
  if (end - in >= kAfterWindowPiece && (history.untilAfterWindow-- == 0 || history.lone.chosen())) {
    history.untilAfterWindow = kFaultLookEvery - 1;
    widenFromAKilobyte(in, end, out, outEnd, history);
    return;
  }
  widenMany<false>(in, end, out, outEnd, history);
}

// Runs of ASCII and the character after each, to the end of the piece or to a character that is malformed or
// cut, through copies of the cursors, which stay in registers through the runs; returns where they stopped.
// For the long pieces of sparse text and the short pieces that the share of runs chose.
[[gnu::always_inline]] inline char const* widenByRuns(char const*& in, char const* end, char16_t*& out,
                                                      char16_t const* outEnd) {
  char const* from = in;
  char16_t* to = out;
  utf8::widenRuns(from, end, to, outEnd);
  in = from;
  out = to;
  return from;
}

// Runs of ASCII and the character after each, for long pieces of text whose letters besides ASCII are
// sparse, to the end of the piece or to a character that is malformed or cut, where the usual way goes on. A
// function of its own, on a cache line, whose cursors stay in registers through the whole piece: the same
// loop inlined among the windows of the usual copy read such text several percent slower than here. It calls
// the usual copy, so that the compiler emits it after that copy, and the long pieces' section where it was:
// first in the file, as a function that calls nothing, it moved the copies for malformed text and for short
// pieces, which made blocks of faulted text a few percent slower.
[[gnu::noinline, gnu::aligned(64), gnu::section(".text.storefs.long")]] void widenSparse(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  char const* const from = widenByRuns(in, end, out, outEnd);
  if (from == end) return;
  // Where a character is malformed, rather than cut by the end, the usual way goes around it, and it is
  // taken for the next pieces too.
  if (end - from >= static_cast<std::ptrdiff_t>(kFew)) history.sparse = utf8::SparseShare::afterFault();
  widenMany<false>(in, end, out, outEnd, history);
}

[[gnu::noinline, gnu::aligned(64), gnu::section(".text.storefs.lone")]] void widenAfterWindow(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  char const* from = in;
  char16_t* to = out;
  utf8::widen<utf8::kWindows, false, true>(from, end, to, outEnd, history);
  in = from;
  out = to;
}

[[gnu::noinline, gnu::section(".text.storefs.lone")]] void widenFromAKilobyte(char const*& in,
                                                                              char const* end, char16_t*& out,
                                                                              char16_t const* outEnd,
                                                                              utf8::History& history) {
#if STOREFS_UTF8_WINDOWS
  if (history.lone.looksNow()) [[unlikely]] {
    history.lone = utf8::lookAtLone(in, end - in, history.lone);
  }
  if (history.lone.chosen()) {
    widenLoneAfterWindow(in, end, out, outEnd, history);
    return;
  }
  if (history.lone.usual()) {
    widenMany<false>(in, end, out, outEnd, history);
    return;
  }
#endif
  widenAfterWindow(in, end, out, outEnd, history);
}

#if STOREFS_UTF8_WINDOWS
[[gnu::noinline, gnu::aligned(64), gnu::section(".text.storefs.lone")]] void widenLoneAfterWindow(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  char const* from = in;
  char16_t* to = out;
  utf8::widen<utf8::kWindows, false, true, true>(from, end, to, outEnd, history);
  in = from;
  out = to;
}
#endif

// The copy for long pieces under another name, for the choice below. Called by its own name, it made the
// compiler emit the long pieces' functions before the one for short pieces, which moved the copy for short
// pieces and the reads of records by three kilobytes, and the copies after them; the alias leaves that order
// as it was. A name that is not this instance's fails to build.
void widenManyByTaken(char const*& in, char const* end, char16_t*& out, char16_t const* outEnd,
                      utf8::History& history)
    __attribute__((
        alias("_ZN7storefs9fileutils12_GLOBAL__N_19widenManyILb0EEEvRPKcS4_RPDsPKDsRNS0_4utf87HistoryE")));

// Whether the piece at [in, end), of 192 bytes or more, looks like emoji among ASCII with few malformed
// bytes, for the choice below: its first two windows hold two four-byte lead bytes or more, its first two
// windows and its last two at most one lead byte of two or three bytes or four-byte lead byte that three
// continuations do not follow (as far as those windows go), no byte F5 to FF, and at most three stray
// continuations between them. One such lead byte is let by, as emoji text with a cut character every thirty
// or so has in half of its looks, and which the copy of long pieces widens 7-8% faster by blocks of 200 to
// 255 bytes; text with a cut character every ten has two or more nearly always, and reads 1.5% slower so.
// A byte F5 to FF, which no character begins with, keeps emoji text with one every thirty bytes away: the
// copy of long pieces read it 2% slower by blocks of 192 bytes. Without branches, so that a look costs the
// same whatever it finds.
#if STOREFS_UTF8_WINDOWS
[[gnu::always_inline]] inline bool looksLikeEmoji(char const* in, char const* end) {
  // Bytes as signed: four-byte lead bytes F0 to F4, lead bytes of two or three C0 to EF, continuations 80
  // to BF.
  auto const load = [](char const* at) { return _mm_loadu_si128(reinterpret_cast<__m128i const*>(at)); };
  auto const leads = [](__m128i bytes) {
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x11)),
                         _mm_cmpgt_epi8(_mm_set1_epi8(-0x0B), bytes));
  };
  // Over the sixteen bytes at `at`, whose three bytes before it lie in the piece too: a byte that begins a
  // character of two or three bytes, or that should continue a four-byte one and does not (in `others`),
  // and a continuation that follows no lead byte (in `strays`), one lane's count of them in each byte; and
  // bytes F5 to FF (in `against`).
  __m128i others = _mm_setzero_si128();
  __m128i strays = _mm_setzero_si128();
  __m128i against = _mm_setzero_si128();
  auto const look = [&](char const* at) {
    __m128i const bytes = load(at);
    __m128i const continuations = _mm_cmpgt_epi8(_mm_set1_epi8(-0x40), bytes);
    __m128i const shorter = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x41)),
                                          _mm_cmpgt_epi8(_mm_set1_epi8(-0x10), bytes));
    __m128i const expected =
        _mm_or_si128(_mm_or_si128(leads(load(at - 1)), leads(load(at - 2))), leads(load(at - 3)));
    others = _mm_sub_epi8(others, _mm_or_si128(shorter, _mm_andnot_si128(continuations, expected)));
    strays = _mm_sub_epi8(strays, _mm_andnot_si128(expected, continuations));
    against = _mm_or_si128(against, _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-0x0C)),
                                                  _mm_cmpgt_epi8(_mm_setzero_si128(), bytes)));
  };
  // The first three bytes are looked at only as lead bytes: they may end a character cut before the piece.
  look(in + 3);
  look(in + 19);
  look(end - 32);
  look(end - 16);
  constexpr char kLeadsLeast = 2;
  constexpr char kOthersMost = 1;
  constexpr char kStraysMost = 3;
  // The counts, summed over the lanes and then in every byte (none is above 64), tested with the rest at
  // once.
  auto const total = [](__m128i counts) {
    __m128i const sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_shuffle_epi8(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums)), _mm_setzero_si128());
  };
  __m128i const first =
      _mm_sub_epi8(_mm_setzero_si128(), _mm_add_epi8(leads(load(in)), leads(load(in + 16))));
  against = _mm_or_si128(against, _mm_cmpgt_epi8(total(others), _mm_set1_epi8(kOthersMost)));
  against = _mm_or_si128(against, _mm_cmpgt_epi8(total(strays), _mm_set1_epi8(kStraysMost)));
  against = _mm_or_si128(against, _mm_cmpgt_epi8(_mm_set1_epi8(kLeadsLeast), total(first)));
  return _mm_testz_si128(against, against) != 0;
}
#endif

#if STOREFS_UTF8_WINDOWS
// Whether a piece of a few windows holds one character other than ASCII in sixteen to forty bytes, which
// the runs of ASCII widen faster than the windows (see `widenSparse`). Sparser text, such as ASCII with an
// accented letter in sixty bytes or so, begins most blocks with ASCII, and the copy for such blocks is
// faster for it: by those runs, it read 1 to 1.5% slower by blocks of 192 and 200 bytes, with 3% more
// instructions. Lead bytes alone count, in the piece's whole windows, one lane's count of them in each
// byte of a register, so that the look takes no register that holds an argument and the choice needs no
// frame.
[[gnu::always_inline]] inline bool looksMostlyAscii(char const* in, char const* end) {
  __m128i leads = _mm_setzero_si128();
  for (char const* at = in; end - at >= 16; at += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(at));
    // Lead bytes C0 to FF have their two highest bits set, and so the highest of a byte and its double;
    // tested so, the look needs no constant in memory besides zero.
    leads = _mm_sub_epi8(
        leads, _mm_cmpgt_epi8(_mm_setzero_si128(), _mm_and_si128(bytes, _mm_add_epi8(bytes, bytes))));
  }
  __m128i const sums = _mm_sad_epu8(leads, _mm_setzero_si128());
  auto const others =
      static_cast<std::ptrdiff_t>(_mm_cvtsi128_si32(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums))));
  return 40 * others >= end - in && 16 * others <= end - in;
}

// Blocks in the mostly-ASCII state between looks at one of them, and the looks running that may find other
// text before the state is left: a single look finds too few characters in one block in five or so of
// mostly-ASCII text.
constexpr unsigned kMostlyLookEvery = 8;
constexpr unsigned kMostlyFailsMost = 3;
#endif

#if STOREFS_UTF8_WINDOWS
// Whether a short piece is ASCII with one character besides it in sixteen bytes or fewer, and one at least,
// for the choice below: lead bytes alone count, in the piece's whole windows, as in `looksMostlyAscii`, and a
// byte F5 to FF, which no character begins with, keeps the piece away, as ASCII with such a byte in every few
// words would stop the runs at each.
[[gnu::always_inline]] inline bool looksSparseShort(char const* in, char const* end) {
  __m128i leads = _mm_setzero_si128();
  __m128i most = _mm_setzero_si128();
  for (char const* at = in; end - at >= 16; at += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(at));
    leads = _mm_sub_epi8(
        leads, _mm_cmpgt_epi8(_mm_setzero_si128(), _mm_and_si128(bytes, _mm_add_epi8(bytes, bytes))));
    most = _mm_max_epu8(most, bytes);
  }
  __m128i const sums = _mm_sad_epu8(leads, _mm_setzero_si128());
  auto const others =
      static_cast<std::ptrdiff_t>(_mm_cvtsi128_si32(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums))));
  __m128i const lastLead = _mm_set1_epi8(static_cast<char>(0xF4));
  bool const against = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(most, lastLead), lastLead)) != 0xFFFF;
  return !against && others != 0 && 16 * others <= end - in;
}

// Whether the share looks at the piece that begins at `in`: where that byte lies in the first 128 bytes of
// 8 KiB of memory, about one piece in 64 of a stream's buffer. A count of pieces in the stream's state would
// cost every short piece a store: with one, and a look every 16 pieces, text of longer characters, which the
// looks keep from the runs, read 1 percent slower by blocks of 128 bytes.
[[gnu::always_inline]] inline bool shortRunsLooksAt(char const* in) {
  constexpr std::uintptr_t kLookMask = 0x1F80;
  return (reinterpret_cast<std::uintptr_t>(in) & kLookMask) == 0;
}

// The share's look, and the runs where it chose them; a malformed character, rather than one cut by the end,
// leaves the share, and the windows go around it.
[[gnu::noinline, gnu::aligned(64), gnu::section(".text_storefs_fours_after")]] void widenShortRuns(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  using utf8::ShortRunsShare;
  if (shortRunsLooksAt(in)) history.shortRuns.state = looksSparseShort(in, end) ? ShortRunsShare::kChosen : 0;
  if (history.shortRuns.chosen()) {
    char const* const from = widenByRuns(in, end, out, outEnd);
    if (from == end) return;
    if (end - from >= static_cast<std::ptrdiff_t>(kFew)) history.shortRuns.state = 0;
  }
  widenMany<true>(in, end, out, outEnd, history);
}

// A short piece of two windows or more where the copy for short pieces would begin: one of `kRunsShortLeast`
// bytes or more goes by runs of ASCII and the character after each where the share of short pieces that
// take them chose so (see `utf8::ShortRunsShare`), and one that the share looks at goes there too. Blocks of
// mostly-ASCII text begin with ASCII about as often as not, and those that do not widen with 30 percent
// fewer instructions so; blocks of 100 to 191 bytes of such text read 1 to 3 percent faster. Pieces of 64
// bytes read 2 to 3 percent slower by runs, hence the least length. Its callers test that length first, so
// that shorter pieces pay no call here: when every piece came here, Chinese and Cyrillic text by blocks of
// 48 to 100 bytes took 0.5 to 0.7 percent more instructions and read up to 1 percent slower. The test of
// the length here is theirs again and stays, so that this function keeps its bytes and place. The test needs
// no frame, and the look and the runs lie apart, with the frame they need. In a section of its own after that
// of the choices before it, so that they and the code before them keep their place: as a function that the
// choice of dense malformed bytes calls, the compiler emitted it before that choice and the choice of emoji
// text's copy, which moved both.
[[gnu::noinline, gnu::section(".text_storefs_fours_after")]] void widenShortByRuns(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  if (end - in >= kRunsShortLeast && (history.shortRuns.chosen() || shortRunsLooksAt(in))) [[unlikely]] {
    widenShortRuns(in, end, out, outEnd, history);
    return;
  }
  widenMany<true>(in, end, out, outEnd, history);
}

// A short piece that the share of dense malformed bytes sends one character at a time from its first byte
// (see `widenShortByShare`), and what is left of it after that. Apart, so that that choice needs no frame:
// with the call to the malformed bytes' copy in it, every short piece of two windows or more paid ten
// instructions of frame there, and Cyrillic text with an FF byte every thirty bytes took 0.9 percent more
// instructions by blocks of 48 bytes than with them here.
[[gnu::noinline, gnu::section(".text_storefs_fours_after")]] void widenShortDense(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  utf8::windows::Cursors const rest = widenMalformedByShare(in, end, out, outEnd, history);
  in = rest.in;
  out = rest.out;
  if (end - in >= kRunsShortLeast) [[unlikely]] {
    widenShortByRuns(in, end, out, outEnd, history);
    return;
  }
  widenMany<true>(in, end, out, outEnd, history);
}
#endif

// A piece of 192 bytes or more: a long one goes to its copy, and a short one to the usual copy for short
// pieces, or, where the stream's share says that its short pieces have lately been emoji among ASCII with
// few malformed bytes (see `utf8::EmojiShare`), to the copy of long pieces, whose windows step on by what
// they took: emoji text with a stray byte every thirty characters or a random byte in a hundred reads 4-10%
// faster so by blocks of 200 to 255 bytes. Only pieces of 192 bytes or more take it, or count for the
// share: in shorter ones, lines of emoji text among them, the step does not pay, and emoji text with a stray
// byte every thirty bytes or a cut character every ten read 3-5% slower so by blocks of 128 bytes. The share
// keeps away text that the step makes slower: with random bytes, stray or cut lead bytes make windows fail
// at once as often as not; CJK text with a random byte in a hundred has lead bytes of four that look whole;
// text that mixes emoji with other letters than ASCII, or whose cut characters leave lead bytes of two or
// three, and emoji text with a cut character or a random byte in every ten, read 3-5% slower so.
//
// It is in a section of its own, which the linker places after all the module's other code, and it needs
// no frame, so that the unwinding tables before the code grow by one short entry alone. It stays in this
// file, so that the compiler still knows what a call to the widening may change: made a call into another
// file, it kept less of the stream in registers around the reads' calls.
#if STOREFS_UTF8_WINDOWS
// Filler after the copy below, the choice of short pieces' runs and the rest of dense short pieces, which
// the linker places after them, so that they end a whole page after where the module's code ends: the data
// after the code then keeps its place within its page, as it has without them. Its size follows theirs and
// the code's and must be set again when any of them changes.
asm(".pushsection .text_storefs_fours_fill,\"ax\",@progbits\n.skip 0xa80, 0xcc\n.popsection\n");

[[gnu::noinline, gnu::aligned(64), gnu::section(".text_storefs_fours")]] void widenFromEmojiLeast(
    char const*& in, char const* end, char16_t*& out, char16_t const* outEnd, utf8::History& history) {
  if (end - in >= utf8::kShortPiece) {
    // A long block in the mostly-ASCII state leaves it, so that the next takes the way it took before the
    // state: the copy for blocks that begin with ASCII, up to 1 KiB. The state can be taken where a block of
    // a few hundred bytes begins with ASCII, and the copy for such blocks sends what it leaves here.
    if (history.mostly()) [[unlikely]]
      history.leaveMostly();
    widenLong(in, end, out, outEnd, history);
    return;
  }
  // The piece's start is read again after the test, so that the test takes no register that holds an
  // argument: a long piece pays five instructions on its way so, where it paid eight with the start kept
  // for the look, and accented Latin text read 1.5-3% slower by blocks of 300 bytes for those.
  asm volatile("" ::: "memory");
  // Text that reads faster one character at a time (see `widenShortByShare`, which this piece's length
  // passes), whatever the shares below say.
  if (history.dense.chosen()) [[unlikely]] {
    widenShortByShare(in, end, out, outEnd, history);
    return;
  }
  using utf8::EmojiShare;
  // Mostly-ASCII text, such as ASCII with a few accented letters or symbols in most lines: the first
  // sixteen bytes of a block of a few hundred bytes are ASCII in about half the blocks, in no order that a
  // branch can learn, and the read's test of them sent a block to the copy for blocks that begin with ASCII
  // or to this choice by turns, mispredicted about once in two blocks. Once a look at a piece here finds
  // such text, the stream's length from which a block comes here is 192 bytes, and every block from there
  // to a long piece takes the runs of ASCII of the long pieces of sparse text, with one test of the block's
  // length in the read and none of its first bytes. A block in every `kMostlyLookEvery` is looked at, and
  // the state is left where more looks running than `kMostlyFailsMost` find other text, or where the runs
  // stopped at a malformed byte, around which the usual copies go faster. The read of blocks and the copy
  // for blocks that begin with ASCII are not called from here: that copy calls this choice again for what
  // it leaves, and the two made a cycle, through which the compiler knew less of what this choice does with
  // its arguments, so that the read of blocks, which calls both, kept other registers and more stack.
  if (history.mostly()) [[unlikely]] {
    unsigned const blocks = history.emoji.looks + 1U;
    history.emoji.looks = static_cast<std::uint8_t>(blocks);
    if (history.sparse.untilLook != utf8::SparseShare::kAfterFault) {
      if (blocks % kMostlyLookEvery != 0) {
        widenSparse(in, end, out, outEnd, history);
        return;
      }
      unsigned const fails = looksMostlyAscii(in, end) ? 0U : history.emoji.pieces + 1U;
      history.emoji.pieces = static_cast<std::uint8_t>(fails);
      if (fails <= kMostlyFailsMost) {
        widenSparse(in, end, out, outEnd, history);
        return;
      }
    }
    history.leaveMostly();
  }
  auto const pieces = static_cast<std::uint8_t>(history.emoji.pieces + 1U);
  history.emoji.pieces = pieces;
  if (pieces % EmojiShare::kChosen >= EmojiShare::kEvery) [[unlikely]] {
    bool emoji = false;
    if (history.fours.fours > 2 * history.fours.cut) {
      emoji = looksLikeEmoji(in, end);
      // The shares are read again after the look: kept in registers through it, they took registers that
      // the look needs, and the choice would need a frame of its own.
      asm volatile("" ::: "memory");
    }
    // The first look of each round of the emoji share looks for mostly-ASCII text too, once in 192 pieces:
    // at each look, it cost accented Latin and Cyrillic text by blocks of 200 bytes 0.4% more instructions.
    if (!emoji && history.emoji.looks < EmojiShare::kLook &&
        history.sparse.untilLook != utf8::SparseShare::kAfterFault && looksMostlyAscii(in, end)) {
      history.enterMostly();
      widenSparse(in, end, out, outEnd, history);
      return;
    }
    unsigned const round = history.emoji.looks + EmojiShare::kLook + (emoji ? 0U : 1U);
    unsigned chosen = history.emoji.pieces & EmojiShare::kChosen;
    if (round / EmojiShare::kLook >= EmojiShare::kLooks) {
      chosen = round % EmojiShare::kLook <= EmojiShare::kFaultyMost ? EmojiShare::kChosen : 0;
      history.emoji.looks = 0;
    } else {
      history.emoji.looks = static_cast<std::uint8_t>(round);
    }
    history.emoji.pieces = static_cast<std::uint8_t>(chosen);
  }
  if (history.emoji.pieces >= EmojiShare::kChosen) {
    widenManyByTaken(in, end, out, outEnd, history);
    return;
  }
  widenMany<true>(in, end, out, outEnd, history);
}

// A short piece of two windows or more: where the share of dense malformed bytes chose one character at a
// time (see `utf8::DenseShare`), which the copy for short pieces counts where its windows stop, a piece of
// `kDenseShortLeast` bytes or more goes so from its first byte, as far as sixteen bytes and units beyond it
// are sure, and the rest by the copy for short pieces, and one of `kDenseShortSideLeast` bytes or more where
// the share was chosen on the short pieces' side; others go to that copy. Emoji text with a cut character
// every thirty bytes or so reads 5 to 16 percent faster so by blocks of 80 to 255 bytes, where it read 2 to 4
// percent slower than before the windows, and Chinese text with a random byte in ten and emoji text with a
// cut character in ten 2 to 8 percent. From 64 bytes rather than 80, that emoji text reads 1 to 3 percent
// faster by lines, most of which are 56 to 79 bytes long, and by blocks of 64 to 80 bytes, where the windows
// left it 1 to 5 percent slower than before them; a read takes 5 to 7 percent fewer instructions by blocks of
// 64 and 65 bytes and 4.5 by lines. On the short pieces' side, blocks of 128 to 255 bytes read faster by
// these medians: Cyrillic text with a random byte in ten 9 percent, with an FF byte every thirty bytes 4.5,
// mostly-ASCII text with FF or random bytes 4.5 to 5, mixed text with cut characters or random bytes 3, and
// mostly-ASCII text with stray bytes and emoji text with a random byte in a hundred 0.5 to 1. Shorter pieces
// keep the windows: emoji text cut every thirty bytes read 17 percent slower one character at a time by
// blocks of 48 bytes, and its lines read no faster from 48 or 56 bytes than from 64.
// Every short piece of two windows or more pays the jump here and the tests, which measured within the noise
// on every kind of text; the test of its length sends only pieces that the runs of ASCII can take on to
// their choice (see `widenShortByRuns`). The choice of emoji text's copy comes here too where the share
// chose. After that choice, in its section, so that the code before keeps its place; without a frame it stays
// under 128 bytes, so that the choice of emoji text's copy, which the compiler emits after it, keeps its
// address.
[[gnu::noinline, gnu::section(".text_storefs_fours")]] void widenShortByShare(char const*& in,
                                                                              char const* end, char16_t*& out,
                                                                              char16_t const* outEnd,
                                                                              utf8::History& history) {
  if (history.dense.chosen() &&
      end - in >= (history.dense.shortSide() ? kDenseShortSideLeast : kDenseShortLeast)) [[unlikely]] {
    widenShortDense(in, end, out, outEnd, history);
    return;
  }
  if (end - in >= kRunsShortLeast) [[unlikely]] {
    widenShortByRuns(in, end, out, outEnd, history);
    return;
  }
  widenMany<true>(in, end, out, outEnd, history);
}

#endif

}  // namespace

}  // namespace storefs::fileutils
