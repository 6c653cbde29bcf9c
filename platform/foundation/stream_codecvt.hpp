// Decodes UTF-8 that arrives in pieces. The result does not depend on where the pieces are cut.

#pragma once

#include <array>
#include <string_view>

#include "platform/foundation/export.hpp"

namespace fl::i18n {

class VX_EXPORT stream_codecvt_string_to_ustring {
 public:
  // The arguments are those of the converters in i18n.hpp. A byte-order mark is a character like any other.
  stream_codecvt_string_to_ustring(std::string_view encoding, bool substitute);

  // Advances both cursors until the input is used up or the next character does not fit. A sequence that the
  // input's end cuts short is kept for the next call, unless the input is `final`.
  void convert(char16_t*& out, char16_t const* outEnd, char const*& in, char const* inEnd, bool final);

  // Forgets a sequence that was kept.
  void reset() { keptCount_ = 0; }

 private:
  std::size_t convertOne(char16_t*& out, char16_t const* outEnd, std::string_view bytes, bool final);

  std::array<char, 4> kept_{};
  std::size_t keptCount_ = 0;
  bool substitute_;
};

}  // namespace fl::i18n
