// The parser's lowest layer: space, comments, words, numbers and strings. No function here depends on a
// locale. Each advances the position over what it has read.

#pragma once

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

#include "json/parse_result.hpp"

namespace json::detail {

constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Steps over the character if it is next.
template <class Iter>
bool accept(Iter& position, Iter const& end, char c) {
  if (position == end || *position != c) return false;
  ++position;
  return true;
}

// Steps over a character that has to be next.
template <class Iter>
ParseResult expect(Iter& position, Iter const& end, char c, ParseResult otherwise) {
  if (accept(position, end, c)) return kParseOk;
  return position == end ? kUnexpectedEnd : otherwise;
}

// Steps over the whole word, or not at all.
template <class Iter>
ParseResult match_word(Iter& position, Iter const& end, std::string_view word, ParseResult otherwise) {
  auto const [in_word, in_text] = std::mismatch(word.begin(), word.end(), position, end);
  if (in_word != word.end()) return in_text == end ? kUnexpectedEnd : otherwise;
  position = in_text;
  return kParseOk;
}

// Steps over a comment if one is next. One that is never closed runs to the end.
template <class Iter>
bool skip_comment(Iter& position, Iter const& end) {
  if (end - position < 2 || position[0] != '/' || (position[1] != '/' && position[1] != '*')) return false;
  std::string_view const terminator = position[1] == '/' ? "\n" : "*/";
  position = std::search(position + 2, end, terminator.begin(), terminator.end());
  if (position != end) position += std::ssize(terminator);
  return true;
}

template <class Iter>
void parse_space(Iter& position, Iter const& end, bool comments) {
  do {
    while (position != end && is_space(*position)) ++position;
  } while (comments && skip_comment(position, end));
}

template <class Iter>
void skip_digits(Iter& position, Iter const& end) {
  while (position != end && is_digit(*position)) ++position;
}

// One digit or more.
template <class Iter>
ParseResult match_digits(Iter& position, Iter const& end, ParseResult otherwise) {
  if (position == end) return kUnexpectedEnd;
  if (!is_digit(*position)) return otherwise;
  skip_digits(position, end);
  return kParseOk;
}

template <class Iter>
ParseResult match_number(Iter& position, Iter const& end) {
  accept(position, end, '-');
  if (!accept(position, end, '0')) {
    if (auto const failure = match_digits(position, end, kExpectedDigit)) return failure;
  }
  if (accept(position, end, '.')) {
    if (auto const failure = match_digits(position, end, kInvalidFraction)) return failure;
  }
  // Digits may follow a leading zero, but then no fraction does.
  skip_digits(position, end);

  if (!accept(position, end, 'e') && !accept(position, end, 'E')) return kParseOk;
  if (!accept(position, end, '+')) accept(position, end, '-');
  return match_digits(position, end, kInvalidExponent);
}

inline locale_t c_locale() {
  static locale_t const locale = [] {
    locale_t const made = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!made) throw std::bad_alloc();
    return made;
  }();
  return locale;
}

// The value that atof gives in the C locale, for a text that match_number has accepted.
template <class Iter>
double to_number(Iter const& first, Iter const& last) {
  if constexpr (std::contiguous_iterator<Iter>) {
    // Much faster, but it has no answer where the number overflows or underflows.
    double number = 0;
    if (std::from_chars(std::to_address(first), std::to_address(last), number).ec == std::errc())
      return number;
  }
  return strtod_l(std::string(first, last).c_str(), nullptr, c_locale());
}

// The four digits of a \u escape.
template <class Iter>
ParseResult parse_code_unit(int& unit, Iter& position, Iter const& end) {
  if (end - position < 4) return kUnexpectedEnd;
  char const digits[] = {position[0], position[1], position[2], position[3]};
  unsigned number = 0;
  if (std::from_chars(digits, std::end(digits), number, 16).ptr != std::end(digits))
    return kInvalidUnicodeEscape;
  unit = static_cast<int>(number);
  position += 4;
  return kParseOk;
}

// What follows "\u": a code point, which takes a second escape if it is a surrogate pair.
template <class Iter>
ParseResult parse_code_point(int& character, Iter& position, Iter const& end) {
  auto const is_high_surrogate = [](int unit) { return (unit & 0xFC00) == 0xD800; };
  auto const is_low_surrogate = [](int unit) { return (unit & 0xFC00) == 0xDC00; };

  if (auto const failure = parse_code_unit(character, position, end)) return failure;
  if (is_low_surrogate(character)) return kInvalidUnicodeEscape;
  if (!is_high_surrogate(character)) return kParseOk;

  int low = 0;
  if (auto const failure = match_word(position, end, "\\u", kInvalidUnicodeEscape)) return failure;
  if (auto const failure = parse_code_unit(low, position, end)) return failure;
  if (!is_low_surrogate(low)) return kInvalidUnicodeEscape;
  character = 0x10000 + ((character & 0x3FF) << 10 | (low & 0x3FF));
  return kParseOk;
}

// What follows a backslash.
template <class Iter>
ParseResult parse_escape(int& character, Iter& position, Iter const& end) {
  if (position == end) return kUnexpectedEnd;
  switch (char const letter = *position++) {
    case '"':
    case '/':
    case '\\': character = static_cast<unsigned char>(letter); break;
    case 'b': character = '\b'; break;
    case 'f': character = '\f'; break;
    case 'n': character = '\n'; break;
    case 'r': character = '\r'; break;
    case 't': character = '\t'; break;
    case 'u': return parse_code_point(character, position, end);
    default: return kInvalidEscape;
  }
  return kParseOk;
}

// One character of a string's body: a byte, or the code point of an escape. It does not move on failure.
template <class Iter>
ParseResult parse_char(int& character, Iter& position, Iter const& end) {
  if (position == end) return kUnexpectedEnd;
  if (*position == '"') return kUnescapedQuote;
  Iter next = position + 1;
  if (*position != '\\') {
    character = static_cast<unsigned char>(*position);
  } else if (auto const failure = parse_escape(character, next, end)) {
    return failure;
  }
  position = next;
  return kParseOk;
}

// Up to 0xFF a character is one byte, because that is how the writer escapes bytes. Above, it is UTF-8.
inline void append_char(std::string& text, int character) {
  if (character <= 0xFF) return text.push_back(static_cast<char>(character));
  int const trailing = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  constexpr int kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
  text.push_back(static_cast<char>(kLeadBits[trailing] | character >> 6 * trailing));
  for (int i = trailing - 1; i >= 0; --i)
    text.push_back(static_cast<char>(0x80 | (character >> 6 * i & 0x3F)));
}

// A string with its quotation marks, whose content is appended to the text.
template <class Iter>
ParseResult read_string(std::string& text, Iter& position, Iter const& end) {
  if (auto const failure = expect(position, end, '"', kExpectedOpeningQuote)) return failure;
  while (true) {
    Iter const run = position;
    position = std::find_if(run, end, [](char c) { return c == '"' || c == '\\'; });
    if constexpr (std::contiguous_iterator<Iter>) {
      // Given iterators, append would make a temporary string.
      text.append(std::string_view(run, position));
    } else {
      text.append(run, position);
    }
    if (accept(position, end, '"')) return kParseOk;

    int character = 0;
    if (auto const failure = parse_char(character, position, end)) return failure;
    append_char(text, character);
  }
}

}  // namespace json::detail
