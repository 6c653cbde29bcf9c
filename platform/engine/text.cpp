/*
 * Formats doubles as text and takes HTML anchors out of UTF-16 text. The anchor removal works on a
 * view that it shortens from the front: what is settled goes to the output, and the next search
 * starts at what is left.
 */
#include "platform/engine/text.hpp"

#include <charconv>
#include <cmath>
#include <iterator>

namespace {

constexpr auto kNone = std::u16string_view::npos;

// The '>' that ends the tag at the start of the text. One inside a quoted value does not.
std::size_t endOfTag(std::u16string_view text) {
  // A quote jumps to its partner, which hides a '>' between the two; a second '<' or an unclosed
  // quote gives kNone.
  for (std::size_t at = 1; (at = text.find_first_of(u"<>\"'", at)) != kNone; ++at) {
    if (text[at] == u'>') return at;
    if (text[at] == u'<' || (at = text.find(text[at], at + 1)) == kNone) break;
  }
  return kNone;
}

}  // namespace

std::string tssv_dtoa(double value, bool) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  // The general format could write a million as 1e+06.
  bool const whole = value == std::trunc(value) && std::abs(value) < 1e15;
  char digits[32];
  auto const format = whole ? std::chars_format::fixed : std::chars_format::general;
  return {digits, std::to_chars(digits, std::end(digits), value, format).ptr};
}

std::u16string tssv::removeHotLinks(std::u16string_view text) {
  constexpr std::u16string_view kOpening = u"<a ";
  constexpr std::u16string_view kClosing = u"</a>";
  std::u16string plain;
  for (std::size_t start; (start = text.find(kOpening)) != kNone;) {
    plain += text.substr(0, start);
    text.remove_prefix(start);
    std::size_t const tagEnd = endOfTag(text);
    if (tagEnd == kNone) {
      // Moving past the opening keeps the loop from finding the same one again.
      plain += kOpening;
      text.remove_prefix(kOpening.size());
      continue;
    }
    std::size_t const labelEnd = text.find(kClosing, tagEnd);
    // Without a closing tag the rest stays whole, opening tag included.
    if (labelEnd == kNone) break;
    plain += text.substr(tagEnd + 1, labelEnd - tagEnd - 1);
    text.remove_prefix(labelEnd + kClosing.size());
  }
  return plain += text;
}
