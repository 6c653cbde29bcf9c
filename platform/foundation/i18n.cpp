/*
 * Converts between UTF-8, UTF-16 and wide text, one code point at a time. The free functions
 * replace malformed input with U+FFFD, while the converter classes let their creator choose
 * between that and a std::range_error. The streaming converter takes its input in pieces and
 * carries a character cut off at the end of one call into the next, so one object must see the
 * pieces of one text in order, with `final` set at the end.
 */
#include "platform/foundation/i18n.hpp"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/foundation/stream_codecvt.hpp"

namespace fl::i18n {
namespace {

UChar32 replacement(bool substitute) {
  if (!substitute) throw std::range_error("The text is not well-formed Unicode.");
  return 0xFFFD;
}

// Reads the code point at `position` and steps over it.
UChar32 next(std::u16string_view text, std::size_t& position, bool substitute) {
  UChar32 point = 0;
  U16_NEXT(text, position, text.size(), point);
  // U16_NEXT hands back an unpaired surrogate as it is, so a surrogate here means malformed text.
  return U_IS_SURROGATE(point) ? replacement(substitute) : point;
}

ustring widen(std::string_view text, bool substitute) {
  // One unit for each byte is always enough: sequences of one to three bytes give one unit, four
  // bytes give two, and a malformed sequence takes at least one byte for its single U+FFFD. The
  // unchecked append below depends on this.
  ustring result(text.size(), u'\0');
  auto const* const bytes = reinterpret_cast<std::uint8_t const*>(text.data());
  std::size_t length = 0;
  for (std::size_t position = 0; position < text.size();) {
    UChar32 point = 0;
    U8_NEXT(bytes, position, text.size(), point);
    if (point < 0) point = replacement(substitute);
    U16_APPEND_UNSAFE(result, length, point);
  }
  result.resize(length);
  return result;
}

std::string narrow(std::u16string_view text, bool substitute) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    UChar32 const point = next(text, position, substitute);
    if (point < 0x80) {
      result.push_back(static_cast<char>(point));
    } else {
      char bytes[U8_MAX_LENGTH];
      std::size_t length = 0;
      U8_APPEND_UNSAFE(bytes, length, point);
      result.append(bytes, length);
    }
  }
  return result;
}

void requireUtf8(std::string_view encoding) {
  if (!encoding.empty() && encoding != "UTF-8") {
    throw std::invalid_argument("Narrow text is UTF-8, not " + std::string(encoding) + ".");
  }
}

}  // namespace

ustring to_ustring(std::string_view text) { return widen(text, true); }

std::string to_string(std::u16string_view text) { return narrow(text, true); }

std::wstring to_wstring(std::u16string_view text) {
  std::wstring result;
  result.reserve(text.size());
  // Stores a whole code point in each element, which needs the 32-bit wchar_t of Linux.
  for (std::size_t position = 0; position < text.size();) result.push_back(next(text, position, true));
  return result;
}

codecvt_string_to_ustring::codecvt_string_to_ustring(std::string_view encoding, bool substitute)
    : substitute_(substitute) {
  requireUtf8(encoding);
}

ustring codecvt_string_to_ustring::convert(std::string_view text) const { return widen(text, substitute_); }

codecvt_ustring_to_string::codecvt_ustring_to_string(std::string_view encoding, bool substitute)
    : substitute_(substitute) {
  requireUtf8(encoding);
}

std::string codecvt_ustring_to_string::convert(std::u16string_view text) const {
  return narrow(text, substitute_);
}

stream_codecvt_string_to_ustring::stream_codecvt_string_to_ustring(std::string_view encoding, bool substitute)
    : substitute_(substitute) {
  requireUtf8(encoding);
}

// Answers how many of the bytes were converted or kept: none if their first character does not fit.
[[gnu::always_inline]] inline std::size_t stream_codecvt_string_to_ustring::convertOne(char16_t*& out,
                                                                                       char16_t const* outEnd,
                                                                                       std::string_view bytes,
                                                                                       bool final) {
  auto const* const data = reinterpret_cast<std::uint8_t const*>(bytes.data());
  std::size_t used = 0;
  UChar32 point = 0;
  U8_NEXT(data, used, bytes.size(), point);
  if (point < 0) {
    // Input that ends inside a character is not an error yet. E2 82 at the end is kept and counts
    // as 2 bytes used, but a stray 82 is no lead byte and is malformed at once.
    if (!final && used == bytes.size() && U8_IS_LEAD(data[0]))
      return keptCount_ = bytes.copy(kept_.data(), used);
    point = replacement(substitute_);
  }
  // A character beyond U+FFFF needs two units. With room for only one, nothing is consumed, and
  // the caller can come back with more space.
  if (outEnd - out < U16_LENGTH(point)) return 0;
  std::size_t length = 0;
  U16_APPEND_UNSAFE(out, length, point);
  out += length;
  return used;
}

void stream_codecvt_string_to_ustring::convert(char16_t*& out, char16_t const* outEnd, char const*& in,
                                               char const* inEnd, bool final) {
  if (keptCount_ > 0) {
    // Works on a copy, because convertOne may write kept_ while it reads its bytes. If E2 82 was
    // kept and the input goes on with AC 41, the joined bytes give U+20AC with 3 used, so `in`
    // moves on by 3 - 2 = 1.
    auto joined = kept_;
    std::size_t const kept = std::exchange(keptCount_, 0);
    std::size_t const added = std::string_view(in, inEnd).copy(joined.data() + kept, joined.size() - kept);
    std::size_t const used = convertOne(out, outEnd, {joined.data(), kept + added}, final);
    if (used == 0) {
      // The output was full, so the kept bytes, still unchanged in kept_, count again for the next
      // call.
      keptCount_ = kept;
      return;
    }
    in += used - kept;
  }

  // Local cursors stay in registers.
  char16_t* to = out;
  char const* from = in;
  while (from != inEnd) {
    std::size_t const used = convertOne(to, outEnd, {from, inEnd}, final);
    if (used == 0) break;
    from += used;
  }
  out = to;
  in = from;
}

}  // namespace fl::i18n
