// The engine's helpers for text. Nothing here has state. Flags without a name have no effect.

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/message_texts.hpp"

// The catalogue's text with the arguments filled in.
inline std::u16string tssvGetMessageFromMessageIDAsUString(resource_core::BaseMsgID const& id, bool) {
  return resource_core::messageText(id);
}

// The shortest text that reads back as the same number. Whole numbers below 10^15 have no exponent; the
// values that are no numbers are "NaN", "Inf" and "-Inf".
VX_EXPORT std::string tssv_dtoa(double value, bool);

inline std::u16string ConvertStdStringToUString(std::string_view text, bool) {
  return fl::i18n::to_ustring(text);
}
inline std::string ConvertUStringToUTF8String(std::u16string_view text) { return fl::i18n::to_string(text); }

// Negative, 0 or positive, as from strcmp.
inline int tssvStrcmp(std::u16string_view a, std::u16string_view b) { return a.compare(b); }
inline int tssvStrcmp(std::string_view a, std::string_view b) { return a.compare(b); }

// A text that is given either as it stands or as a message identifier.
class tssvStringOrID {
 public:
  explicit tssvStringOrID(std::u16string text) : text_(std::move(text)) {}
  explicit tssvStringOrID(resource_core::BaseMsgID const& id) : text_(resource_core::messageText(id)) {}

  // One value: the text.
  std::vector<std::u16string> createValues() const { return {text_}; }

 private:
  std::u16string text_;
};

namespace tssv {

// Replaces each HTML anchor, <a href="...">label</a>, by its label. Any other '<' stays.
VX_EXPORT std::u16string removeHotLinks(std::u16string_view text);

}  // namespace tssv
