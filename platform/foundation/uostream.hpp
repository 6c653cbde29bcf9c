// Output streams of UTF-16 text.
//
// The standard library has no facets for char16_t, without which std::endl, padding and numbers fail. This
// header supplies the two that output needs; include it before any other use of a char16_t stream.

#pragma once

#include <algorithm>
#include <locale>
#include <ostream>
#include <sstream>
#include <string_view>

#include "platform/foundation/export.hpp"

template <>
class VX_EXPORT std::ctype<char16_t> : public std::locale::facet, public std::ctype_base {
 public:
  using char_type = char16_t;
  static std::locale::id id;

  char16_t widen(char c) const { return static_cast<unsigned char>(c); }
  char narrow(char16_t c, char otherwise) const { return c < 0x80 ? static_cast<char>(c) : otherwise; }

 protected:
  ~ctype() override;
};

template <>
class VX_EXPORT std::num_put<char16_t> : public std::locale::facet {
 public:
  using iter_type = std::ostreambuf_iterator<char16_t>;
  static std::locale::id id;

  template <class Number>
  iter_type put(iter_type out, std::ios_base& style, char16_t fill, Number number) const {
    std::ostringstream narrow;
    narrow.imbue(std::locale::classic());
    narrow.flags(style.flags());
    narrow.precision(style.precision());
    narrow.width(style.width(0));
    narrow.fill('\0');
    narrow << number;
    for (char const c : narrow.str()) *out++ = c == '\0' ? fill : static_cast<char16_t>(c);
    return out;
  }

 protected:
  ~num_put() override;
};

namespace fl::io {

using ustreambuf = std::basic_streambuf<char16_t>;

// A UTF-16 stream over a buffer that the caller keeps alive.
class VX_EXPORT uostream : public std::basic_ostream<char16_t> {
 public:
  explicit uostream(ustreambuf* buffer);
};

// A buffer that holds nothing back: a subclass sees each write whole and at once.
class VX_EXPORT UnbufferedOutput : public ustreambuf {
 protected:
  virtual void write(std::u16string_view text) = 0;

  std::streamsize xsputn(char16_t const* text, std::streamsize count) final;
  int_type overflow(int_type c) final;
};

}  // namespace fl::io
