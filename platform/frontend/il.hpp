// The intermediate representation (IL): what the front end knows of one translation unit, as plain records.
//
// An an_il_header owns all records of its unit, which point at each other, also in cycles. An empty name
// means that the thing has none.

#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

// ---- Files and positions

// A file has one record, however often it is included.
struct a_source_file {
  std::string name;
  std::vector<a_source_file const*> includes;  // directly included, each once, in include order
  bool is_included_file = false;
  bool is_system_file = false;
  bool is_text_buffer = false;  // it holds source that was given as text
};

// Identifies a line of the unit. What is built in or comes from the options lies in no file.
struct a_seq_number {
  a_source_file const* file = nullptr;
  std::uint32_t line = 0;
};

struct a_source_position {
  a_seq_number seq;
  std::uint16_t column = 0;  // from 1, in bytes; the greatest value also stands for all beyond it
};

inline a_source_file const* source_file_for_seq(a_seq_number seq, std::uint32_t* line) {
  *line = seq.line;
  return seq.file;
}

struct a_comment {
  a_source_position start;
  a_source_position end;  // of the last character
  std::string text;       // with its delimiters
};

struct a_macro {
  std::string name;
  bool is_undefined = false;  // at the end of the unit
  bool is_command_line_definition = false;
  bool is_predefined = false;
};

// ---- Types

enum class a_type_kind {
  error,  // of a declaration that is in error
  unknown,
  void_,
  typeref,  // a typedef name, or, without a name, one qualifier on another type
  pointer,
  integer,
  enumeration,
  floating,
  function,
  array,
  struct_,
  union_,
  class_,
};

enum class an_integer_kind {
  plain_char,
  signed_char,
  unsigned_char,
  short_,
  unsigned_short,
  int_,
  unsigned_int,
  long_,
  unsigned_long,
  long_long,
  unsigned_long_long,
  boolean,
  other,
};

enum class a_float_kind { float_, double_, long_double, other };

using a_type_qualifier_set = unsigned;
inline constexpr a_type_qualifier_set TQ_CONST = 1;
inline constexpr a_type_qualifier_set TQ_VOLATILE = 2;

struct a_type;

struct a_field {
  std::string name;
  a_type const* type = nullptr;
  std::optional<std::uint32_t> bit_size;  // of a bit-field
  a_source_position position;
};

struct an_enumerator {
  std::string name;
  std::int64_t value = 0;
};

// Each distinct type has one record. Which members count depends on the kind.
struct a_type {
  a_type_kind kind = a_type_kind::unknown;
  std::string name;
  a_source_position position;
  a_type const* base = nullptr;  // what is referred to, pointed to or returned, or the element
  a_type_qualifier_set qualifiers = 0;

  std::uint32_t size = 0;  // in bytes, of integers, enumerations and floating types
  bool is_signed = false;
  bool explicitly_signed = false;  // written with "signed"
  an_integer_kind integer_kind = an_integer_kind::other;
  a_float_kind float_kind = a_float_kind::other;

  std::optional<std::uint64_t> element_count;  // if it is a known constant
  std::vector<a_type const*> parameters;
  bool has_ellipsis = false;
  std::vector<a_field> fields;
  std::vector<an_enumerator> enumerators;
};

// The type behind all typedef names and qualifiers.
VX_EXPORT a_type const* f_skip_typerefs(a_type const* type);
// The element type below all array levels.
VX_EXPORT a_type const* skip_array_types(a_type const* type);
// The record's own qualifier, not those of the types that it refers to.
inline a_type_qualifier_set f_get_type_qualifiers(a_type const* type) { return type->qualifiers; }

// These look through typedef names and qualifiers.
inline bool has_kind(a_type const* type, a_type_kind kind) { return f_skip_typerefs(type)->kind == kind; }
inline bool is_error_type(a_type const* type) { return has_kind(type, a_type_kind::error); }
inline bool is_void_type(a_type const* type) { return has_kind(type, a_type_kind::void_); }
inline bool is_pointer_type(a_type const* type) { return has_kind(type, a_type_kind::pointer); }
inline bool is_enum_type(a_type const* type) { return has_kind(type, a_type_kind::enumeration); }
inline bool is_floating_type(a_type const* type) { return has_kind(type, a_type_kind::floating); }
inline bool is_function_type(a_type const* type) { return has_kind(type, a_type_kind::function); }
inline bool is_array_type(a_type const* type) { return has_kind(type, a_type_kind::array); }
inline bool is_union_type(a_type const* type) { return has_kind(type, a_type_kind::union_); }
inline bool is_signed_integral_type(a_type const* type) { return f_skip_typerefs(type)->is_signed; }
inline a_type const* type_pointed_to(a_type const* type) { return f_skip_typerefs(type)->base; }
VX_EXPORT bool is_integral_type(a_type const* type);  // enumerations too
VX_EXPORT bool is_bool_type(a_type const* type);
VX_EXPORT bool is_character_type(a_type const* type);  // plain, signed or unsigned char
VX_EXPORT bool is_char_array_type(a_type const* type);
VX_EXPORT bool is_class_struct_union_type(a_type const* type);

// ---- Constants

enum class a_constant_kind {
  integer,  // also a number in a pointer
  floating,
  string,
  variable_address,
  routine_address,
  constant_address,
  aggregate,
};

struct a_constant {
  a_constant_kind kind = a_constant_kind::integer;
  a_type const* type = nullptr;
  std::uint64_t integer = 0;  // extended by its sign if the type has one
  double floating = 0;
  std::string text;                    // a string's bytes, nulls included, or the addressed variable's name
  a_constant const* target = nullptr;  // the addressed constant

  // Null where an element is not constant. A structure has them in the order of its fields, with none for an
  // unnamed bit-field; a union has that of its initialised member. The last ones may be missing.
  std::vector<a_constant const*> elements;
};

inline bool int_constant_is_signed(a_constant const* value) { return is_signed_integral_type(value->type); }
inline double fetch_host_fp_value(a_constant const* value) { return value->floating; }

// ---- Variables and routines. All declarations of one share a record.

enum class a_storage_class { unspecified, extern_, static_, other };

struct a_declared_entity {
  std::string name;
  a_type const* type = nullptr;
  a_storage_class storage_class = a_storage_class::unspecified;
  a_source_position position;  // of the name in the definition, or else in the first declaration
};

struct a_variable : a_declared_entity {
  a_source_position first_declaration;
  a_source_position last_declaration;
  a_constant const* initializer = nullptr;
};

struct a_routine_definition {
  std::vector<std::string> parameter_names;
  a_source_position start;
  a_source_position end;
};

struct a_routine : a_declared_entity {
  bool is_builtin = false;
  std::optional<a_routine_definition> definition;
};

// ---- The unit

struct an_il_header {
  an_il_header() = default;
  an_il_header(an_il_header const&) = delete;
  an_il_header& operator=(an_il_header const&) = delete;

  a_source_file const* primary_source_file = nullptr;  // null if it could not be read

  // What lies at file scope, in the order of first declaration.
  std::vector<a_type const*> types;
  std::vector<a_variable> variables;
  std::vector<a_routine> routines;
  std::vector<a_macro> macros;

  std::vector<a_comment> comments;  // of the primary file, if the options ask for them

  struct {
    std::deque<a_source_file> files;
    std::deque<a_type> types;
    std::deque<a_constant> constants;
  } storage;
};
