// The in-memory form of a JSON document.
//
// A Value owns its content, and copying one copies the whole tree. Any number of threads may read a value
// while none changes it. Strings are bytes in no particular encoding; an object keeps its members in the byte
// order of their names.

#pragma once

#include <boost/variant/apply_visitor.hpp>
#include <boost/variant/get.hpp>
#include <boost/variant/recursive_wrapper.hpp>
#include <boost/variant/static_visitor.hpp>
#include <boost/variant/variant.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/export.hpp"

namespace json {

// No value at all.
struct VX_EXPORT Undefined {};
struct VX_EXPORT Null {};

class VX_EXPORT Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value>;

class Value {
 public:
  using Variant = boost::variant<Undefined, Null, bool, double, std::string, boost::recursive_wrapper<Array>,
                                 boost::recursive_wrapper<Object>>;

  static Value const UNDEFINED;

  Value() = default;
  Value(Undefined) {}
  Value(Null null) : content_(null) {}
  Value(bool boolean) : content_(boolean) {}
  Value(double number) : content_(number) {}
  Value(int number) : content_(static_cast<double>(number)) {}
  Value(char const* text) : content_(std::string(text)) {}
  Value(std::string text) : content_(std::move(text)) {}
  Value(Array items);
  Value(Object members);
  // Would otherwise become a boolean.
  Value(void const*) = delete;

  Value(Value const& other);
  // Takes constant time, but allocates for an array or object, and so may throw.
  Value(Value&& other);  // NOLINT(performance-noexcept-move-constructor)
  // The new content may be a part of the old one: `v = v["a"]`.
  Value& operator=(Value other);
  ~Value();

  Variant const& variant() const { return content_; }

  // Whether this is an object with a member of that name.
  bool hasOwnProperty(std::string const& name) const;

  // The member of that name, or UNDEFINED. Throws as cast<Object> does.
  Value const& operator[](char const* name) const;

 private:
  Variant content_;
};

// The name that a kind has in error texts.
template <class T>
struct VX_EXPORT traits {
  static char const* const name;
};

// clang-format off
template <> char const* const traits<Undefined>::name;
template <> char const* const traits<Null>::name;
template <> char const* const traits<bool>::name;
template <> char const* const traits<double>::name;
template <> char const* const traits<std::string>::name;
template <> char const* const traits<Array>::name;
template <> char const* const traits<Object>::name;
template <> char const* const traits<int>::name;
// clang-format on

namespace detail {

template <class Result>
struct cast_visitor : boost::static_visitor<Result> {
  using Wanted = std::remove_cvref_t<Result>;

  Result operator()(Wanted const& content) const { return content; }

  template <class Held>
  Result operator()(Held const&) const {
    throw std::runtime_error(std::string("invalid conversion: ") + traits<Held>::name + " to " +
                             traits<Wanted>::name);
  }
};

}  // namespace detail

// The content of a value that holds a T. Throws std::runtime_error for any other kind.
template <class T>
T const& cast(Value const& value) {
  return boost::apply_visitor(detail::cast_visitor<T const&>(), value.variant());
}

inline bool Value::hasOwnProperty(std::string const& name) const {
  Object const* const members = boost::get<Object>(&content_);
  return members && members->contains(name);
}

inline Value const& Value::operator[](char const* name) const {
  Object const& members = cast<Object>(*this);
  auto const member = members.find(name);
  return member == members.end() ? UNDEFINED : member->second;
}

}  // namespace json
