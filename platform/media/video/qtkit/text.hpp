// The movie framework's strings, and the property lists that they can hold.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/export.hpp"

namespace qtkit {

// 7-bit ASCII, in which other characters are written \ooo or \uXXXX and a backslash is doubled.
enum NSStringEncoding { NSNonLossyASCIIStringEncoding = 7 };

class PropertyList;

class VX_EXPORT NSString {
 public:
  NSString() = default;

  // Nothing for a text with a null character, or one that breaks the encoding.
  static std::optional<NSString> stringWithCharacters(std::u16string_view characters);
  static std::optional<NSString> stringWithCString(std::string_view text, NSStringEncoding);

  std::u16string const& characters() const { return characters_; }
  std::string cStringUsingEncoding(NSStringEncoding) const;

  // Nothing unless the text is a property list in XML.
  std::optional<PropertyList> propertyList() const;

 private:
  std::u16string characters_;
};

// One value of a parsed list, which it keeps alive. Asked for something that it is not, it throws
// NSException.
class VX_EXPORT PropertyList {
 public:
  std::optional<PropertyList> objectForKey(char const* key) const;
  std::size_t count() const;
  PropertyList objectAtIndex(std::size_t index) const;
  std::int64_t longLongValue() const;
  NSString stringValue() const;

 private:
  friend class NSString;
  explicit PropertyList(std::shared_ptr<void> node) : node_(std::move(node)) {}

  std::shared_ptr<void> node_;
};

}  // namespace qtkit
