#include "platform/foundation/identifier_syntax.hpp"

#include <algorithm>

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isName(std::string_view part) {
  auto const mayFollow = [](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; };
  return !part.empty() && isLetter(part.front()) && std::ranges::all_of(part, mayFollow);
}

}  // namespace

bool utIsValidMessageIdentifier(std::string_view text) {
  if (text.find(':') == text.npos) return false;
  for (std::size_t colon; (colon = text.find(':')) != text.npos; text.remove_prefix(colon + 1)) {
    if (!isName(text.substr(0, colon))) return false;
  }
  return isName(text);
}
