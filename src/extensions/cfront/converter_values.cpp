// The initial values of variables.

#include "extensions/cfront/builders.hpp"
#include "extensions/cfront/converter.hpp"

namespace cfront {

using namespace build;

namespace {

// Without its inner braces an initialiser can nest to any depth, and arrays are built, copied and freed by
// recursion on the caller's stack.
constexpr int kMaxDepth = 256;

double integerValue(a_constant const& constant) {
  a_type const* const type = f_skip_typerefs(constant.type);
  if (is_bool_type(type)) return constant.integer == 1;
  if (!is_integral_type(type) && !is_pointer_type(type)) return -1;
  bool const isSigned = is_enum_type(type) || type->integer_kind == an_integer_kind::plain_char ||
                        int_constant_is_signed(&constant);
  return isSigned ? static_cast<double>(static_cast<std::int64_t>(constant.integer))
                  : static_cast<double>(constant.integer);
}

// The front end has already rounded the value to its type.
double floatingValue(a_constant const& constant) {
  return f_skip_typerefs(constant.type)->float_kind == a_float_kind::other ? 0
                                                                           : fetch_host_fp_value(&constant);
}

qxArray* stringValue(a_constant const& constant) {
  if (!is_char_array_type(constant.type)) return nullptr;
  qxArray* const codes = qxCreateCellMatrix(1, constant.text.size());
  for (qxSize i = 0; i < constant.text.size(); ++i) {
    qxSetCell(codes, i, qxCreateDoubleScalar(static_cast<std::int8_t>(constant.text[i])));
  }
  return codes;
}

qxArray* addressValue(char const* kind, std::string_view objectName) {
  return record({{"kind", text(kind)}, {"ObjectName", text(objectName)}});
}

}  // namespace

qxArray* EdgIl2QxArray::doit(a_constant const* constant, int depth) const {
  if (!constant || depth > kMaxDepth) return nullptr;
  switch (constant->kind) {
    case a_constant_kind::integer: return qxCreateDoubleScalar(integerValue(*constant));
    case a_constant_kind::floating: return qxCreateDoubleScalar(floatingValue(*constant));
    case a_constant_kind::string: return stringValue(*constant);
    case a_constant_kind::variable_address: return addressValue("VarAddr", constant->text);
    case a_constant_kind::routine_address: return addressValue("FunAddr", {});
    case a_constant_kind::constant_address: return doit(constant->target, depth + 1);
    case a_constant_kind::aggregate: return aggregateValue(*constant, depth);
  }
  return nullptr;
}

qxArray* EdgIl2QxArray::aggregateValue(a_constant const& constant, int depth) const {
  auto const valueOf = [&](a_constant const* element) { return doit(element, depth + 1); };
  a_type const* const type = f_skip_typerefs(constant.type);
  if (is_union_type(type)) return constant.elements.empty() ? nullptr : valueOf(constant.elements.front());
  if (is_class_struct_union_type(type)) return structValue(constant, *type, depth);
  if (is_array_type(type)) return cells(constant.elements, valueOf);
  return nullptr;
}

// The fields are the names in the type's MemberInfo, so a type that has none gives no value.
qxArray* EdgIl2QxArray::structValue(a_constant const& constant, a_type const& type, int depth) const {
  if (type.kind != a_type_kind::struct_ || !types_.contains(&type)) return nullptr;

  std::vector<Field> fields;
  auto next = constant.elements.begin();
  for (a_field const& member : type.fields) {
    // An anonymous structure or union has an element but no name. An unnamed bit-field has neither.
    if (member.name.empty() && member.bit_size) continue;
    a_constant const* const element = next == constant.elements.end() ? nullptr : *next++;
    if (!member.name.empty()) fields.push_back({member.name.c_str(), doit(element, depth + 1)});
  }
  return record(fields);
}

}  // namespace cfront
