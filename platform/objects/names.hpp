// Names and texts.

#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/export.hpp"

namespace vcos {

// An interned name: cheap to copy and to compare, and its text lasts as long as the process. Null is "".
class VX_EXPORT COSNameID {
 public:
  COSNameID(std::string_view text);
  COSNameID(char const* text = nullptr) : COSNameID(std::string_view(text ? text : "")) {}
  COSNameID(std::string const& text) : COSNameID(std::string_view(text)) {}

  std::string const& str() const { return *text_; }
  char const* c_str() const { return text_->c_str(); }

  friend bool operator==(COSNameID const&, COSNameID const&) = default;

 private:
  std::string const* text_;
};

struct COSDictionary {
  static char const* getString(COSNameID name) { return name.c_str(); }
};

// A counted handle to a text, or to none. Copies share one utMalloc block.
class VX_EXPORT COSString {
 public:
  // Null gives the absent text.
  COSString(char const* text = nullptr) : COSString(text, nullptr, '\0') {}
  // Joins two texts, with the separator if neither is empty. Absent only if both are null.
  COSString(char const* first, char const* second, char separator);
  COSString(COSString const& other) noexcept;
  COSString& operator=(COSString other) noexcept;
  ~COSString();

  // Null if absent.
  char const* c_str() const;

 private:
  struct Block;
  Block* block_ = nullptr;
};

}  // namespace vcos
