// Parses any bytes, and checks that json::parse answers as the farthest of the six typed attempts does.

#include <cstdint>
#include <cstdlib>

#include "json/parser.hpp"
#include "json/writer.hpp"

namespace {

using Position = char const*;
using Parser = json::ParseResult (*)(json::Value&, Position&, Position const&, bool);

// All that a caller can observe of one parse. The value is held as its serialized text, so
// comparing two outcomes needs no comparison of values.
struct Outcome {
  json::ParseResult result;
  Position position;
  std::string text;

  bool operator==(Outcome const&) const = default;
};

// The position is a copy that the parser moves, so every run starts at the same place and with a
// fresh value. The value is serialized even when the parse failed.
Outcome run(Parser parser, Position position, Position end, bool comments) {
  json::Value value;
  json::ParseResult const result = parser(value, position, end, comments);
  return {result, position, json::serialize(value)};
}

Outcome farthestAttempt(Position begin, Position end, bool comments) {
  Outcome farthest = run(json::try_parse<std::string>, begin, end, comments);
  for (Parser const attempt : std::initializer_list<Parser>{
           json::try_parse<double>, json::try_parse<json::Object>, json::try_parse<json::Array>,
           json::try_parse<bool>, json::try_parse<json::Null>}) {
    Outcome const outcome = run(attempt, begin, end, comments);
    // The comparison is strict, so on a tie the earlier attempt stays and the order of the list
    // matters. If no attempt gets past the start, the string's outcome is the answer.
    if (outcome.position > farthest.position) farthest = outcome;
  }
  return farthest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  auto const begin = reinterpret_cast<Position>(data);
  Position const end = begin + size;
  for (bool const comments : {false, true}) {
    Outcome const outcome = run(json::parse, begin, end, comments);
    // The result, the position and the text must all agree, with comments refused and with
    // comments allowed.
    if (outcome != farthestAttempt(begin, end, comments)) std::abort();

    if (outcome.result != json::kParseOk) {
      json::ParserException::format_message(begin, outcome.position, end, outcome.result, "");
    } else if (outcome.text.find("inf") == std::string::npos) {
      // Whatever was written, infinities apart, reads back as itself.
      if (json::serialize(json::parse_text(outcome.text)) != outcome.text) std::abort();
    }
  }
  return 0;
}
