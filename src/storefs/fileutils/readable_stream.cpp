#include "storefs/fileutils/readable_stream.hpp"

#include <algorithm>

#include "storefs/fileutils/utf8_widen.hpp"

namespace storefs::fileutils {
namespace {

constexpr std::int64_t MAX_READ_SIZE = 4;  // the longest UTF-8 sequence
using utf8::isContinuation;
using utf8::kSubstitute;

// Turns each surrogate pair into the substitute, and answers the new end.
char16_t* substitutePairs(char16_t* begin, char16_t* end) {
  char16_t* out = begin;
  for (char16_t const unit : std::u16string_view(begin, end)) {
    *out = (unit & 0xFC00) == 0xD800 ? kSubstitute : unit;
    out += (unit & 0xFC00) != 0xDC00;
  }
  return out;
}

// Where the run of non-ASCII bytes that starts at `in` ends; it has one byte at least, if there is one. The
// first byte's length is a guess that spares a test of each byte in well-formed text.
char const* endOfNonAscii(char const* in, char const* end) {
  static constexpr unsigned char kLength[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4};
  if (in == end) return end;
  char const* stop = in + std::min<std::ptrdiff_t>(kLength[static_cast<unsigned char>(*in) >> 4], end - in);
  while (stop != end && static_cast<unsigned char>(*stop) >= 0x80) ++stop;
  return stop;
}

// Looks a stretch at a time, so that a file without line feeds is not searched to its end for every line.
std::size_t findLineEnd(std::string_view bytes) {
  constexpr std::size_t kStretch = 256;
  for (std::size_t start = 0; start < bytes.size(); start += kStretch) {
    std::string_view const stretch = bytes.substr(start, kStretch);
    std::size_t const feed = stretch.find('\n');
    std::size_t const end = std::min(feed, stretch.substr(0, feed).find('\r'));
    if (end != stretch.npos) return start + end;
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
  auto stream = std::make_unique<vfs::ifstream>(*file_, std::ios::binary);
  fileSize_ = stream->seekg(0, std::ios::end).tellg();
  stream_ = std::move(stream);
  move_to(0);
}

void ReadableStream::move_to(std::int64_t position) {
  bytes().pubseekpos(position);
  decoder_.reset();
}

void ReadableStream::seek(std::int64_t position) {
  move_to(position < 0 ? fileSize_ : std::min(position, fileSize_));
}

std::size_t ReadableStream::block_size_for(std::uint64_t n) const {
  constexpr std::int64_t kLeast = 4096;  // the file may hold more than its size said
  return std::min(n, static_cast<std::uint64_t>(std::max(fileSize_ - tell(), kLeast)));
}

// Everything is widened without the decoder but a character that the end of a block cuts, which the decoder
// keeps for the next block, and the run of bytes that goes on with it there. An ASCII byte never belongs to
// a character before it, so each run that one follows is complete, and is converted as final: what the
// decoder makes of a sequence that the ASCII byte cuts short is the same either way.
char16_t* ReadableStream::decode(std::string_view piece, bool final, char16_t* out, char16_t const* outEnd) {
  char const* in = piece.data();
  char const* const end = in + piece.size();
  bool held = decoderMayHold_;
  for (;;) {
    if (!held) {
      utf8::widen(in, end, out, outEnd);
      if (in == end) break;
    }
    // The bytes that the decoder kept from the last piece go on with the first bytes of this one. Room for
    // two units holds the character that they make, whatever it is, and the widening takes over after it.
    char const* const stop = endOfNonAscii(in, end);
    bool const last = stop == end;
    bool const completing = held;
    char16_t* const produced = out;
    decoder_.convert(out, completing ? std::min<char16_t const*>(out + 2, outEnd) : outEnd, in, stop,
                     !last || final);
    out = substitutePairs(produced, out);
    held = last && !final && in == stop;
    if (completing && in != stop && out != produced) continue;
    if (last || in != stop) break;
  }
  decoderMayHold_ = held;
  return out;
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
  decoder_.reset();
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

// An ASCII byte is a whole character wherever it stands, so it can be found before anything is decoded.
template <class Find>
void ReadableStream::append_up_to_byte(Find find, std::u16string& out) {
  decoder_.reset();
  for (bool done = false; !done;) {
    std::string_view piece = bytes().lookAhead();
    std::size_t const found = find(piece);
    done = piece.empty() || found != piece.npos;
    if (found != piece.npos) piece = piece.substr(0, found + 1);

    std::size_t const before = out.size();
    out.resize(before + piece.size() + kCarriedUnits);
    out.resize(
        static_cast<std::size_t>(decode(piece, done, &out[before], out.data() + out.size()) - out.data()));
    bytes().consume(piece.size());
  }
}

void ReadableStream::append_up_to_unit(char16_t delimiter, std::u16string& out) {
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

std::uint64_t ReadableStream::read_up_to_newline(std::u16string& out) {
  std::int64_t const start = tell();
  append_up_to_byte(findLineEnd, out);
  if (tell() != start && out.back() == u'\r' && bytes().lookAhead().starts_with('\n')) {
    out += u'\n';
    bytes().consume(1);
  }
  return static_cast<std::uint64_t>(tell() - start);
}

std::uint64_t ReadableStream::read_up_to(std::u16string_view eor, std::u16string& out) {
  out.clear();
  std::int64_t const before = tell();
  reposition_at_code_pt_beg();
  if (eor == u"\r\n") {
    read_up_to_newline(out);
  } else {
    append_up_to_unit(eor.empty() ? u'\0' : eor[0], out);
  }
  return static_cast<std::uint64_t>(std::max<std::int64_t>(tell() - before, 0));
}

}  // namespace storefs::fileutils
