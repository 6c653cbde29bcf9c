// The name of a binding: a cheap handle to a text or a number.
//
// Identifiers are interned for the life of the process, so equality and hashing look only at a pointer. Any
// thread may make them; one handle is as thread-safe as a shared pointer.

#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/variant/variant.hpp>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "platform/foundation/export.hpp"

namespace plugin {
namespace detail {

class VX_EXPORT identifier_impl {
 public:
  explicit identifier_impl(int number) : value_(number) {}
  explicit identifier_impl(std::string const& name) : value_(name) {}

  bool operator<(identifier_impl const& other) const { return value_ < other.value_; }
  std::string str() const;

 private:
  boost::variant<int, std::string> value_;
};

}  // namespace detail

class VX_EXPORT identifier {
 public:
  // A number that no other anonymous or canonical identifier has.
  identifier();

  // "#12" is a number, "$foo" and "foo" are the same name. Throws boost::bad_lexical_cast if what follows a
  // '#' is no int.
  identifier(std::string const& text);
  identifier(char const* text);

  // Wraps the value without interning it.
  explicit identifier(boost::shared_ptr<detail::identifier_impl> const& value) : value_(value) {}

  // Moving copies, so that no handle is ever left empty.
  identifier(identifier const&) = default;
  identifier& operator=(identifier const&) = default;

  // "$name" or "#number".
  std::string str() const { return value_->str(); }

  // By identity.
  bool operator==(identifier const& other) const { return value_ == other.value_; }
  std::size_t hash_code() const { return reinterpret_cast<std::size_t>(value_.get()); }

  // By value: numbers first, then names in byte order.
  bool operator<(identifier const& other) const { return *value_ < *other.value_; }

  void swap(identifier& other) noexcept { value_.swap(other.value_); }

  // The identifier that names a type. Unless one was registered it is a fresh number that is not interned: it
  // is not equal to the identifier made from its text. Types are told apart by their names.
  static identifier get_canonical_id(std::type_info const& type);

  // Makes this the type's canonical identifier from now on.
  void register_type_info(std::type_info const& type) const;

 private:
  boost::shared_ptr<detail::identifier_impl> value_;
};

}  // namespace plugin
