/*
 * Turns a Value into text, on a caller's stream through Serializer::write or as a string through
 * text_of. The string functions differ only in the pretty flag, and their six significant digits
 * are the default precision of the fresh string stream.
 */
#include "json/writer.hpp"

#include <locale>
#include <sstream>

#include "json/value_visitor.hpp"

namespace json {
namespace {

std::string text_of(Value const& value, bool pretty) {
  std::ostringstream stream;
  // A global locale with a decimal comma would turn [1.5] into [1,5].
  stream.imbue(std::locale::classic());
  Serializer serializer;
  serializer.pretty_print(pretty);
  serializer.write(stream, value);
  return std::move(stream).str();
}

}  // namespace

void Serializer::write(std::ostream& stream, Value const& value) const {
  BufferedOutput output(stream);
  SerializeValueVisitor(output, pretty_).write_value(value);
  output.drain();
}

std::string serialize(Value const& value) { return text_of(value, false); }

std::string pretty_print(Value const& value) { return text_of(value, true); }

}  // namespace json
