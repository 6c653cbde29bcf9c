#include "json/parse_result.hpp"

namespace json {

char const* get_parse_result_description(ParseResult result) {
  switch (result) {
    case kParseOk: return "No error";
    case kExpectedNull: return "Failed to match the string 'null'";
    case kExpectedBoolean:
      return "Failed to match either of 'true' or 'false' while parsing value of type boolean";
    case kEmptyInput: return "The given input sequence is empty";
    case kIncompleteEscape: return "Incomplete escape sequence while parsing value of type string";
    case kInvalidEscape: return "Invalid escape sequence while parsing value of type char";
    case kInvalidUnicodeEscape: return "Invalid Unicode escape sequence while parsing value of type string";
    case kUnescapedQuote: return "Found '\"' character outside escape sequence before end of string";
    case kExpectedOpeningQuote: return "Expected leading '\"' character while parsing value of type string";
    case kExpectedClosingQuote: return "Expected trailing '\"' character while parsing value of type string";
    case kNothingAfterSign: return "No quantity found after sign while parsing value of type number";
    case kExpectedDigit: return "Expected leading digit while parsing value of type number";
    case kInvalidFraction:
      return "Error in fractional component after decimal place while parsing value of type number";
    case kInvalidExponent: return "Error in exponent while parsing value of type number";
    case kExpectedOpeningBracket: return "No leading '[' while parsing value of type array";
    case kExpectedClosingBracket:
      return "No trailing ']' while parsing value of type array (possible missing comma?)";
    case kExpectedOpeningBrace: return "No leading '{' while parsing value of type object";
    case kExpectedClosingBrace:
      return "No trailing '}' while parsing value of type object (possible missing comma?)";
    case kExpectedColon: return "No ':' after name while parsing value of type object";
    case kUnexpectedEnd: return "Unexpected end of input";
  }
  return "Unrecognized error code";
}

}  // namespace json
