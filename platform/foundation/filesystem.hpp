// File names as the host holds them, in UTF-16, and as the operating system takes them, in UTF-8.

#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/foundation/export.hpp"
#include "platform/foundation/i18n.hpp"

namespace fl::filesystem {

// The narrow form. The system would cut a name short at a null character and reach another file, so such a
// name is refused with the host error "Vexor:filesystem:invalidName".
VX_EXPORT std::string make_path(std::u16string_view name);
inline std::string make_path(char16_t const* name, std::size_t length) { return make_path({name, length}); }

VX_EXPORT ustring get_current_path();

class codecvt_filesystem_to_ustring : public i18n::codecvt_string_to_ustring {
 public:
  explicit codecvt_filesystem_to_ustring(bool substitute) : codecvt_string_to_ustring("", substitute) {}
};

// Narrow names need no conversion, so the standard file stream serves.
template <class Char>
using basic_ofstream = std::basic_ofstream<Char>;

namespace detail {

// The native form separates by '/'. A path that is not `native` yet may also use backslashes.
VX_EXPORT ustring make_native_form(std::u16string_view path, bool native);

// The narrow form with each run of separators reduced to one.
VX_EXPORT std::string make_native_access_form_with_cleanup(std::u16string_view path);

inline bool is_absolute(std::u16string_view path) { return path.starts_with(u'/'); }

// Appends `path` to `base`, with a separator between them unless one is there already.
VX_EXPORT void concatenate_pathname(ustring& base, std::u16string_view path, bool native);

}  // namespace detail

class basic_path {
 public:
  explicit basic_path(bool native = true) : native_(native) {}

  void set_path_name(std::u16string_view name) { name_ = detail::make_native_form(name, native_); }
  ustring const& path_name() const { return name_; }

  // What follows the last dot of the last component, without that dot; empty if there is none.
  ustring extension() const {
    std::size_t const last = name_.find_last_of(u"./");
    return last == name_.npos || name_[last] == u'/' ? ustring() : name_.substr(last + 1);
  }

 private:
  ustring name_;
  bool native_;
};

}  // namespace fl::filesystem
