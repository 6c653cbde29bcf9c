/*
 * Holds the out-of-line members of Value, the shared UNDEFINED constant and the kind names that
 * cast puts into its error texts. UNDEFINED needs no initialiser, because a default-built variant
 * holds its first alternative, Undefined.
 */
#include "json/value.hpp"

namespace json {

Value const Value::UNDEFINED;

Value::Value(Array items) : content_(std::move(items)) {}
Value::Value(Object members) : content_(std::move(members)) {}
Value::Value(Value const& other) = default;
Value::Value(Value&& other) = default;  // NOLINT(performance-noexcept-move-constructor): see the header
Value::~Value() = default;

// The parameter is a complete value of its own before the old content goes, so a source inside
// this tree survives.
Value& Value::operator=(Value other) {
  content_ = std::move(other.content_);
  return *this;
}

// clang-format off
template <> char const* const traits<Undefined>::name = "json::Undefined";
template <> char const* const traits<Null>::name = "json::Null";
template <> char const* const traits<bool>::name = "json::Boolean";
template <> char const* const traits<double>::name = "json::Number";
template <> char const* const traits<std::string>::name = "json::String";
template <> char const* const traits<Array>::name = "json::Array";
template <> char const* const traits<Object>::name = "json::Object";
template <> char const* const traits<int>::name = "int";
// clang-format on

}  // namespace json
