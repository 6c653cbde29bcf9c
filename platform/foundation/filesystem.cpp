/*
 * Converts paths between the host's UTF-16 and the system's UTF-8, and tidies and joins them as
 * plain text. Apart from asking for the current directory, nothing here consults the file system.
 */
#include "platform/foundation/filesystem.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/foundation/exceptions.hpp"

namespace fl::filesystem {

std::string make_path(std::u16string_view name) {
  if (name.find(u'\0') != name.npos) {
    throw except::HostError("Vexor:filesystem:invalidName", "A file name cannot hold a null character.");
  }
  return i18n::to_string(name);
}

ustring get_current_path() { return i18n::to_ustring(std::filesystem::current_path().native()); }

namespace detail {

ustring make_native_form(std::u16string_view path, bool native) {
  ustring result(path);
  if (!native) std::replace(result.begin(), result.end(), u'\\', u'/');
  return result;
}

std::string make_native_access_form_with_cleanup(std::u16string_view path) {
  std::string result = make_path(path);
  auto const bothSeparators = [](char a, char b) { return a == '/' && b == '/'; };
  // Only neighbouring slashes count as equal, so "a//b///cc" becomes "a/b/cc" and the double c
  // stays.
  result.erase(std::unique(result.begin(), result.end(), bothSeparators), result.end());
  return result;
}

void concatenate_pathname(ustring& base, std::u16string_view path, bool native) {
  ustring const tail = make_native_form(path, native);
  // An empty base gets no separator; otherwise the relative "b" would turn into the absolute "/b".
  if (!base.empty() && !tail.empty() && !base.ends_with(u'/') && !tail.starts_with(u'/')) base += u'/';
  base += tail;
}

}  // namespace detail
}  // namespace fl::filesystem
