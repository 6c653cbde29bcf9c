// Conversion between narrow text, which is always UTF-8, and UTF-16. Nothing here has state.

#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/export.hpp"

namespace fl {

using ustring = std::u16string;

namespace i18n {

// Malformed input becomes U+FFFD. Embedded nulls are kept.
VX_EXPORT ustring to_ustring(std::string_view text);
VX_EXPORT std::string to_string(std::u16string_view text);
VX_EXPORT std::wstring to_wstring(std::u16string_view text);

// The converters take the name of the narrow encoding, which must be "UTF-8" or empty for the default, and
// whether malformed input is replaced. If it is not, convert() throws std::range_error for it.
class VX_EXPORT codecvt_string_to_ustring {
 public:
  codecvt_string_to_ustring(std::string_view encoding, bool substitute);
  ustring convert(std::string_view text) const;

 private:
  bool substitute_;
};

class VX_EXPORT codecvt_ustring_to_string {
 public:
  codecvt_ustring_to_string(std::string_view encoding, bool substitute);
  std::string convert(std::u16string_view text) const;

 private:
  bool substitute_;
};

}  // namespace i18n
}  // namespace fl
