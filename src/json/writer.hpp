// Values as text: compact, or indented by four blanks a level. Any number of threads may write at once.
//
// The bytes 0x80 to 0xFF are escaped one by one, so the parser returns every string byte for byte. Undefined
// values, NaN, infinities and control bytes without a short escape are written although JSON forbids them.

#pragma once

#include <iosfwd>
#include <string>

#include "json/value.hpp"

namespace json {

class VX_EXPORT Serializer {
 public:
  void pretty_print(bool enabled) { pretty_ = enabled; }
  bool pretty_print() const { return pretty_; }

  // Numbers follow the stream's precision, flags and locale. Every line end flushes the stream, and failures
  // are left in its state.
  void write(std::ostream& stream, Value const& value) const;

 private:
  bool pretty_ = false;
};

// The compact and the indented text. Numbers have six significant digits, whatever the global locale.
VX_EXPORT std::string serialize(Value const& value);
VX_EXPORT std::string pretty_print(Value const& value);

}  // namespace json
