/*
 * Turns the text of IRIs into components and back. Parsing an AbsoluteIRI cuts scheme, authority
 * and path off the front of the text in that order and removes the escapes of the path alone.
 * Rendering is the reverse: it escapes the path again, and toString then appends the query and
 * fragment as they were given. IRIArgs and IRI share the rendering, and the setters let in
 * well-formed UTF-16 only.
 */
#include "platform/storage/iri.hpp"

#include <algorithm>
#include <charconv>

#include "platform/foundation/i18n.hpp"

namespace {

using foundation::storage::vfs::InvalidIRIException;
using Text = std::u16string_view;

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isLetterDigitOr(char16_t c, Text others) {
  return isLetter(c) || (c >= u'0' && c <= u'9') || others.find(c) != Text::npos;
}

bool isScheme(Text text) {
  return !text.empty() && isLetter(text[0]) &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return isLetterDigitOr(c, u"+-."); });
}

// Relies on an unpaired surrogate not surviving the way to UTF-8 and back, so that the two texts
// differ.
bool isWellFormed(Text text) { return fl::i18n::to_ustring(fl::i18n::to_string(text)) == text; }

Text wellFormed(Text text) {
  if (!isWellFormed(text)) throw std::out_of_range("A component of an IRI holds an unpaired surrogate.");
  return text;
}

std::u16string escape(Text path) {
  constexpr Text kDigits = u"0123456789ABCDEF";
  std::u16string escaped;
  // Escapes stand for UTF-8 bytes, not characters: a blank becomes "%20" and U+00E9 becomes
  // "%C3%A9". The byte must be unsigned, or those above 127 would index kDigits out of range.
  for (unsigned char const byte : fl::i18n::to_string(path)) {
    if (isLetterDigitOr(byte, u"-._~/*")) {
      escaped += byte;
    } else {
      escaped += {u'%', kDigits[byte / 16], kDigits[byte % 16]};
    }
  }
  return escaped;
}

// An escaped null or separator is refused: no file name holds one, and it would change which file is meant.
char escapedByte(std::string_view digits) {
  unsigned char byte = 0;
  char const* const end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
  if (end - digits.data() != 2 || byte == '\0' || byte == '/')
    throw InvalidIRIException("The IRI has a bad escape.");
  return static_cast<char>(byte);
}

std::u16string unescape(Text path) {
  std::string const escaped = fl::i18n::to_string(path);
  std::string bytes;
  for (std::size_t i = 0; i < escaped.size(); i += escaped[i] == '%' ? 3 : 1) {
    // A '%' as the last character gives substr an offset equal to the size, which is allowed and
    // yields an empty view that escapedByte refuses. For "a%20b" the loop stops at 0, 1 and 4.
    bytes += escaped[i] == '%' ? escapedByte(std::string_view(escaped).substr(i + 1, 2)) : escaped[i];
  }
  std::u16string result = fl::i18n::to_ustring(bytes);
  // Bytes that are not UTF-8, such as a lone "%C3", do not come back unchanged from the
  // conversion.
  if (fl::i18n::to_string(result) != bytes)
    throw InvalidIRIException("The escapes of the IRI are not UTF-8.");
  return result;
}

std::u16string render(Text scheme, Text authority, Text path) {
  return std::u16string(scheme).append(u"://").append(authority).append(escape(path));
}

// Removes and answers what precedes the first of the delimiters.
Text takeUntil(Text& text, Text delimiters) {
  // The delimiter stays at the front of the text. Without one, the whole text is taken and nothing
  // remains.
  Text const head = text.substr(0, text.find_first_of(delimiters));
  text.remove_prefix(head.size());
  return head;
}

// For "/" nothing is found, and npos + 1 wraps to 0, so the root becomes the empty text.
Text withoutTrailingSeparators(Text path) { return path.substr(0, path.find_last_not_of(u'/') + 1); }

}  // namespace

namespace foundation::network {

void IRIArgs::setScheme(Text scheme) { scheme_ = wellFormed(scheme); }

void IRIArgs::setHost(Text host) { host_ = wellFormed(host); }

void IRIArgs::setPath(Text path) { path_ = wellFormed(path); }

IRI::IRI(IRIArgs const& args) : text_(render(args.scheme_, args.host_, args.path_)) {
  if (!args.path_.starts_with(u'/')) throw std::invalid_argument("The path of an IRI must be absolute.");
}

}  // namespace foundation::network

namespace foundation::storage::vfs {

AbsoluteIRI::AbsoluteIRI(Text text) {
  bool const printable =
      isWellFormed(text) && std::none_of(text.begin(), text.end(), [](char16_t c) { return c < u' '; });
  scheme_ = takeUntil(text, u":");
  if (!printable || !isScheme(scheme_) || !text.starts_with(u":/")) {
    throw InvalidIRIException("The text is not an absolute IRI.");
  }
  text.remove_prefix(1);
  if (text.starts_with(u"//")) {
    text.remove_prefix(2);
    authority_ = takeUntil(text, u"/?#");
  }
  path_ = unescape(takeUntil(text, u"?#"));
  tail_ = text;
}

std::u16string AbsoluteIRI::getName() const {
  Text const path = withoutTrailingSeparators(path_);
  return std::u16string(path.substr(path.rfind(u'/') + 1));
}

AbsoluteIRI AbsoluteIRI::getParent() const {
  AbsoluteIRI parent = *this;
  std::size_t const separator = withoutTrailingSeparators(path_).rfind(u'/');
  // The maximum keeps the root's separator: the parent of "/a" is "/", that of "/a/b" is "/a". The
  // root has no separator left to find and is its own parent.
  if (separator != Text::npos) parent.path_.resize(std::max<std::size_t>(separator, 1));
  return parent;
}

AbsoluteIRI AbsoluteIRI::getChild(Text name) const {
  AbsoluteIRI child;
  child.scheme_ = scheme_;
  child.authority_ = authority_;
  child.path_.reserve(path_.size() + 1 + name.size());
  // Trimming first makes the child of "/" "/name", not "//name". The name is taken literally, so a
  // '%' in it is no escape.
  child.path_.append(withoutTrailingSeparators(path_)).append(u"/").append(name);
  return child;
}

std::u16string AbsoluteIRI::toString() const {
  return scheme_.empty() ? std::u16string() : render(scheme_, authority_, path_) + tail_;
}

}  // namespace foundation::storage::vfs
