// How the parser reports failure, and the exception that a caller can make of it.

#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/foundation/export.hpp"

namespace json {

// The numbers appear in messages, so they never change. The parser does not return those marked as unused.
enum ParseResult : int {
  kParseOk = 0,
  kExpectedNull = 1,
  kExpectedBoolean = 2,
  kEmptyInput = 3,        // unused
  kIncompleteEscape = 4,  // unused
  kInvalidEscape = 5,
  kInvalidUnicodeEscape = 6,
  kUnescapedQuote = 7,
  kExpectedOpeningQuote = 8,
  kExpectedClosingQuote = 9,  // unused
  kNothingAfterSign = 10,     // unused
  kExpectedDigit = 11,
  kInvalidFraction = 12,
  kInvalidExponent = 13,
  kExpectedOpeningBracket = 14,
  kExpectedClosingBracket = 15,
  kExpectedOpeningBrace = 16,
  kExpectedClosingBrace = 17,
  kExpectedColon = 18,
  kUnexpectedEnd = 19,
};

// A static text, for any number.
VX_EXPORT char const* get_parse_result_description(ParseResult result);

class VX_EXPORT ParserException : public std::runtime_error {
 public:
  ParserException(std::string const& message, ParseResult result)
      : std::runtime_error(message), result_(result) {}

  ParseResult result() const { return result_; }

  // Names the line (from 1) and the column (in bytes, from 0), and shows the line with a caret below it.
  template <class Iter>
  static std::string format_message(Iter const& begin, Iter const& position, Iter const& end,
                                    ParseResult result, std::string const& description) {
    auto const line = 1 + std::count(begin, position, '\n');
    Iter const line_start =
        std::find(std::reverse_iterator(position), std::reverse_iterator(begin), '\n').base();
    auto const column = static_cast<std::size_t>(position - line_start);

    std::string code = std::to_string(result);
    if (code.size() < 4) code.insert(0, 4 - code.size(), '0');
    return "JSON ParserException (E" + code + "): " + description + " (Line " + std::to_string(line) +
           ", Column " + std::to_string(column) + ")\n\t" +
           std::string(line_start, std::find(position, end, '\n')) + "\n\t" + std::string(column, ' ') + '^';
  }

 private:
  ParseResult result_;
};

}  // namespace json
