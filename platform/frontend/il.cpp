#include "platform/frontend/il.hpp"

a_type const* f_skip_typerefs(a_type const* type) {
  while (type->kind == a_type_kind::typeref) type = type->base;
  return type;
}

a_type const* skip_array_types(a_type const* type) {
  while (is_array_type(type)) type = f_skip_typerefs(type)->base;
  return type;
}

bool is_integral_type(a_type const* type) {
  return has_kind(type, a_type_kind::integer) || is_enum_type(type);
}

bool is_bool_type(a_type const* type) {
  return f_skip_typerefs(type)->integer_kind == an_integer_kind::boolean;
}

bool is_character_type(a_type const* type) {
  using enum an_integer_kind;
  an_integer_kind const kind = f_skip_typerefs(type)->integer_kind;
  return kind == plain_char || kind == signed_char || kind == unsigned_char;
}

bool is_char_array_type(a_type const* type) {
  return is_array_type(type) && is_character_type(f_skip_typerefs(type)->base);
}

bool is_class_struct_union_type(a_type const* type) {
  return has_kind(type, a_type_kind::class_) || has_kind(type, a_type_kind::struct_) || is_union_type(type);
}
