#include "platform/foundation/uostream.hpp"

std::locale::id std::ctype<char16_t>::id;
std::ctype<char16_t>::~ctype() = default;

std::locale::id std::num_put<char16_t>::id;
std::num_put<char16_t>::~num_put() = default;

namespace fl::io {

uostream::uostream(ustreambuf* buffer) : std::basic_ostream<char16_t>(buffer) {
  static auto const* const locale = new std::locale(
      std::locale(std::locale::classic(), new std::ctype<char16_t>), new std::num_put<char16_t>);
  imbue(*locale);
}

std::streamsize UnbufferedOutput::xsputn(char16_t const* text, std::streamsize count) {
  write({text, static_cast<std::size_t>(count)});
  return count;
}

UnbufferedOutput::int_type UnbufferedOutput::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    char16_t const unit = traits_type::to_char_type(c);
    write({&unit, 1});
  }
  return traits_type::not_eof(c);
}

}  // namespace fl::io
