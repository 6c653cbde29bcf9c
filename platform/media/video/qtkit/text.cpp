/*
 * Turns text into the framework's strings and back, and reads the property lists in them. Decoding
 * takes one character at a time off the front of a view and gives up at the first that breaks the
 * encoding. A parsed list is one tree: the handles to its values share ownership of the root, and
 * each accessor checks the node's type before it reads.
 */
#include "platform/media/video/qtkit/text.hpp"

#include <plist/plist.h>

#include <charconv>
#include <cstdio>

#include "platform/foundation/i18n.hpp"
#include "platform/media/video/qtkit/objects.hpp"

namespace qtkit {
namespace {

// Takes exactly count digits, or fails and leaves the text as it was. Four hexadecimal digits
// reach 0xFFFF at most and three octal ones 0x1FF, so the value cannot overflow.
std::optional<char16_t> takeDigits(std::string_view& text, std::size_t count, int base) {
  if (text.size() < count) return {};
  std::uint16_t value = 0;
  char const* const end = text.data() + count;
  if (std::from_chars(text.data(), end, value, base).ptr != end) return {};
  text.remove_prefix(count);
  return value;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
  bool const found = text.starts_with(prefix);
  if (found) text.remove_prefix(prefix.size());
  return found;
}

std::optional<char16_t> takeCharacter(std::string_view& text) {
  if (takePrefix(text, "\\\\")) return u'\\';
  if (takePrefix(text, "\\u")) return takeDigits(text, 4, 16);
  if (takePrefix(text, "\\")) return takeDigits(text, 3, 8);
  unsigned char const byte = text.front();
  text.remove_prefix(1);
  return byte < 0x80 ? std::optional<char16_t>(byte) : std::nullopt;
}

plist_t require(std::shared_ptr<void> const& node, plist_type type) {
  if (plist_get_node_type(node.get()) != type) {
    throw NSException("NSInvalidArgumentException", "A property has another type than expected");
  }
  return node.get();
}

}  // namespace

std::optional<NSString> NSString::stringWithCharacters(std::u16string_view characters) {
  if (characters.find(u'\0') != characters.npos) return {};
  NSString result;
  result.characters_ = characters;
  return result;
}

std::optional<NSString> NSString::stringWithCString(std::string_view text, NSStringEncoding) {
  std::u16string characters;
  while (!text.empty()) {
    std::optional<char16_t> const character = takeCharacter(text);
    if (!character) return {};
    characters += *character;
  }
  return stringWithCharacters(characters);
}

std::string NSString::cStringUsingEncoding(NSStringEncoding) const {
  std::string text;
  for (unsigned const character : characters_) {
    if (character < 0x80) {
      text.append(character == '\\' ? 2 : 1, static_cast<char>(character));
    } else {
      char escape[12];
      std::snprintf(escape, sizeof escape, character < 0x100 ? "\\%03o" : "\\u%04x", character);
      text += escape;
    }
  }
  return text;
}

std::optional<PropertyList> NSString::propertyList() const {
  std::string const xml = fl::i18n::to_string(characters_);
  plist_t root = nullptr;
  plist_from_xml(xml.data(), xml.size(), &root);
  if (!root) return {};
  return PropertyList({root, plist_free});
}

std::optional<PropertyList> PropertyList::objectForKey(char const* key) const {
  plist_t const item = plist_dict_get_item(require(node_, PLIST_DICT), key);
  if (!item) return {};
  // Points at the item but shares the root's ownership, so the whole tree lives as long as any
  // handle into it, and the item is never freed by itself.
  return PropertyList({node_, item});
}

std::size_t PropertyList::count() const { return plist_array_get_size(require(node_, PLIST_ARRAY)); }

PropertyList PropertyList::objectAtIndex(std::size_t index) const {
  if (index >= count()) throw NSException("NSRangeException", "An array is shorter than expected");
  return PropertyList({node_, plist_array_get_item(node_.get(), index)});
}

std::int64_t PropertyList::longLongValue() const {
  std::uint64_t value = 0;
  plist_get_uint_val(require(node_, PLIST_UINT), &value);
  return static_cast<std::int64_t>(value);
}

NSString PropertyList::stringValue() const {
  char const* const text = plist_get_string_ptr(require(node_, PLIST_STRING), nullptr);
  // The pointer carries no length, so the text stops before any null character, the one thing that
  // stringWithCharacters refuses.
  return *NSString::stringWithCharacters(fl::i18n::to_ustring(text));
}

}  // namespace qtkit
