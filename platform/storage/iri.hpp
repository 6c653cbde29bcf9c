// Absolute IRIs, by which the storage system names files. They are plain values.

#pragma once

#include <compare>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/foundation/export.hpp"

namespace foundation::network {

// The components of an IRI, without escapes. The setters throw std::out_of_range for an unpaired surrogate.
class VX_EXPORT IRIArgs {
 public:
  void setScheme(std::u16string_view scheme);
  void setHost(std::u16string_view host);
  void setPath(std::u16string_view path);

 private:
  friend class IRI;

  std::u16string scheme_;
  std::u16string host_;
  std::u16string path_;
};

class VX_EXPORT IRI {
 public:
  // Throws std::invalid_argument for a relative path, which would come to name another file.
  explicit IRI(IRIArgs const& args);

  // "scheme://host/path". Everything in the path but ASCII letters, digits and "-._~/*" is escaped.
  std::u16string const& toString() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace foundation::network

namespace foundation::storage::vfs {

struct VX_EXPORT InvalidIRIException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class VX_EXPORT AbsoluteIRI {
 public:
  // The empty IRI, which names nothing.
  AbsoluteIRI() = default;

  // Takes "scheme:/path" or "scheme://authority/path", perhaps with a query or fragment; so "a:b.csv" is no
  // IRI. Blanks and letters beyond ASCII may stand unescaped. Throws InvalidIRIException.
  explicit AbsoluteIRI(std::u16string_view text);

  std::u16string const& getScheme() const { return scheme_; }
  std::u16string const& getAuthority() const { return authority_; }
  // Without escapes. It is empty or starts with '/'.
  std::u16string const& getPath() const { return path_; }
  // The last component of the path; separators after it do not count.
  std::u16string getName() const;
  bool hasQueryOrFragment() const { return !tail_.empty(); }

  AbsoluteIRI getParent() const;
  AbsoluteIRI getChild(std::u16string_view name) const;

  std::u16string toString() const;

  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the generated comparisons with 0 for pointers
  auto operator<=>(AbsoluteIRI const&) const = default;

 private:
  std::u16string scheme_;
  std::u16string authority_;
  std::u16string path_;
  std::u16string tail_;  // the query and the fragment, as they were given
};

}  // namespace foundation::storage::vfs
