// The entries of DataTypes.

#include "extensions/cfront/builders.hpp"
#include "extensions/cfront/converter.hpp"

namespace cfront {

using namespace build;

namespace {

// Both componentsOf and describeRecord take the members from here, so each member that is
// described has a type with a number. Unnamed ones are dropped: `int a; int : 3; int b;` gives a
// and b. The pointers lead into type.fields and hold as long as that does.
std::vector<a_field const*> namedFields(a_type const& type) {
  std::vector<a_field const*> named;
  for (a_field const& field : type.fields) {
    if (!field.name.empty()) named.push_back(&field);
  }
  return named;
}

// The types that a type's entry refers to, in the order in which they are numbered.
std::vector<a_type const*> componentsOf(a_type const& type) {
  // Each type whose Idx an entry asks for must be among these, or it may have no number when the
  // entry is made. A new reference in one of the describe methods therefore needs its counterpart
  // here.
  std::vector<a_type const*> components;
  switch (type.kind) {
    case a_type_kind::typeref:
    case a_type_kind::pointer: return {type.base};
    // The entry of an array refers to the type below all its levels: int[2][3] leads to int, not
    // to int[3].
    case a_type_kind::array: return {skip_array_types(&type)};
    case a_type_kind::function:
      // The return type goes before the parameters: `int f(char, long)` gives int, char, long.
      components = type.parameters;
      components.insert(components.begin(), type.base);
      break;
    case a_type_kind::struct_:
    case a_type_kind::union_:
      for (a_field const* const field : namedFields(type)) components.push_back(field->type);
      break;
    // The other kinds, such as integers and enumerations, refer to no type.
    default: break;
  }
  return components;
}

// Signed char reads "char" too, for describeInteger puts "signed " before it where the type asks
// for that. A kind not listed gives an empty text.
std::string_view baseName(an_integer_kind kind) {
  switch (kind) {
    case an_integer_kind::plain_char:
    case an_integer_kind::signed_char: return "char";
    case an_integer_kind::unsigned_char: return "unsigned char";
    case an_integer_kind::short_: return "short";
    case an_integer_kind::unsigned_short: return "unsigned short";
    case an_integer_kind::int_: return "int";
    case an_integer_kind::unsigned_int: return "unsigned int";
    case an_integer_kind::long_: return "long";
    case an_integer_kind::unsigned_long: return "unsigned long";
    case an_integer_kind::long_long: return "long long";
    case an_integer_kind::unsigned_long_long: return "unsigned long long";
    default: return {};
  }
}

// The empty text of a kind not listed becomes null in text(), which leaves Name empty.
std::string_view baseName(a_float_kind kind) {
  switch (kind) {
    case a_float_kind::float_: return "float";
    case a_float_kind::double_: return "double";
    case a_float_kind::long_double: return "long double";
    default: return {};
  }
}

}  // namespace

// Goes from the outermost level inwards and looks through typedefs at each, so an array of a
// typedef'd array counts all its levels. For int[2][3] it appends 2 and 3 and answers 6; for
// int[][3] it appends 0 and 3 and answers 0. A type that is no array appends nothing and answers
// 1.
std::uint64_t my_num_array_elements(a_type const* type, std::vector<std::uint64_t>& sizes) {
  std::uint64_t product = 1;
  for (; is_array_type(type); type = f_skip_typerefs(type)->base) {
    // emplace_back answers the element it has just appended, so one expression both stores the
    // size and multiplies by it.
    product *= sizes.emplace_back(f_skip_typerefs(type)->element_count.value_or(0));
  }
  return product;
}

void EdgIl2QxArray::doit(a_type const* type) { types_.addReachable(type, componentsOf); }

qxArray* EdgIl2QxArray::typeIdx(a_type const* type) const { return number(types_.indexOf(type)); }

qxArray* EdgIl2QxArray::describe(a_type const& type) const {
  // The entry of a kind that has nothing to tell but its Ctor and Idx; kinds that the switch does
  // not know get it too.
  auto const bare = [&](char const* ctor) { return record({{"Ctor", text(ctor)}, {"Idx", typeIdx(&type)}}); };
  switch (type.kind) {
    case a_type_kind::error: return bare("error");
    case a_type_kind::void_: return bare("void");
    case a_type_kind::typeref: return describeReference(type);
    case a_type_kind::pointer:
      return record(
          {{"Ctor", text("pointer")}, {"Idx", typeIdx(&type)}, {"BaseIdx", typeIdx(type_pointed_to(&type))}});
    case a_type_kind::enumeration: return describeEnumeration(type);
    case a_type_kind::integer: return describeInteger(type);
    case a_type_kind::floating:
      return record({{"Ctor", text("float")},
                     {"Idx", typeIdx(&type)},
                     {"Name", text(baseName(type.float_kind))},
                     {"Size", number(type.size)}});
    case a_type_kind::function: return describeFunction(type);
    case a_type_kind::array: return describeArray(type);
    case a_type_kind::struct_:
    case a_type_kind::union_: return describeRecord(type);
    default: return bare("unknown");
  }
}

qxArray* EdgIl2QxArray::describeReference(a_type const& type) const {
  // Any qualifier makes this an entry without a name or a place of its own, and only an
  // unqualified reference is a typedef. If const and volatile are both set, the Ctor is "const".
  if (a_type_qualifier_set const qualifiers = f_get_type_qualifiers(&type)) {
    return record({{"Ctor", text(qualifiers & TQ_CONST ? "const" : "volatile")},
                   {"Idx", typeIdx(&type)},
                   {"BaseIdx", typeIdx(type.base)}});
  }
  return record({{"Ctor", text("typedef")},
                 {"Idx", typeIdx(&type)},
                 {"BaseIdx", typeIdx(type.base)},
                 {"Name", text(type.name)},
                 {"FileIdx", fileIdx(type.position)},
                 {"Position", position(type.position)}});
}

qxArray* EdgIl2QxArray::describeInteger(a_type const& type) const {
  // Made once, as both forms below use them; the longer form sets Name between Idx and Size.
  Field const idx{"Idx", typeIdx(&type)};
  Field const size{"Size", number(type.size)};
  Field const isSigned{"IsSigned", flag(is_signed_integral_type(&type))};
  // Plain char has a Ctor of its own and no Name. Signed char and unsigned char go on below as
  // integers.
  if (type.integer_kind == an_integer_kind::plain_char)
    return record({{"Ctor", text("char")}, idx, size, isSigned});

  // The prefix tells how the type was spelled, while IsSigned tells what it is: `signed int` is
  // named "signed int" and `int` is named "int", yet both are signed.
  std::string name = type.explicitly_signed ? "signed " : "";
  name += baseName(type.integer_kind);
  // A boolean differs in its Ctor only; its Name is still that of the integer kind that represents
  // it.
  return record({{"Ctor", text(is_bool_type(&type) ? "boolean" : "integer")},
                 idx,
                 {"Name", text(name)},
                 size,
                 isSigned});
}

qxArray* EdgIl2QxArray::describeEnumeration(a_type const& type) const {
  // Strings and Values run in parallel, in the order of the enumerators: `enum { A, B = 5 }` gives
  // the names A and B and the values 0 and 5.
  qxArray* const info =
      record({{"Strings", cells(type.enumerators, [](an_enumerator const& each) { return text(each.name); })},
              {"Values", column<std::int32_t>(type.enumerators, &an_enumerator::value)}});
  return record({{"Ctor", text("enum")},
                 {"Idx", typeIdx(&type)},
                 {"Name", text(type.name)},
                 {"Size", number(type.size)},
                 {"IsSigned", flag(is_signed_integral_type(&type))},
                 {"EnumInfo", info},
                 {"FileIdx", fileIdx(type.position)},
                 {"Position", position(type.position)}});
}

qxArray* EdgIl2QxArray::describeFunction(a_type const& type) const {
  // The parameters have their numbers already, for componentsOf lists them with the return type.
  // InputIdx keeps their order and repeats the Idx of a type that occurs twice; a function without
  // parameters gets a 0-by-1 array.
  auto const indexOf = [this](a_type const* parameter) { return types_.indexOf(parameter); };
  return record({{"Ctor", text("function")},
                 {"Idx", typeIdx(&type)},
                 {"Name", text(type.name)},
                 {"RetIdx", typeIdx(type.base)},
                 {"InputIdx", column<std::uint32_t>(type.parameters, indexOf)},
                 {"IsVariadic", flag(type.has_ellipsis)},
                 {"FileIdx", fileIdx(type.position)},
                 {"Position", position(type.position)}});
}

qxArray* EdgIl2QxArray::describeArray(a_type const& type) const {
  std::vector<std::uint64_t> sizes;
  // Width counts elements, not bytes: int[2][3] has Dims [2 3], Width 6 and the BaseIdx of int.
  // One level of unknown size makes Width 0.
  std::uint64_t const width = my_num_array_elements(&type, sizes);
  std::vector<std::int32_t> const dims(sizes.begin(), sizes.end());
  return record({{"Ctor", text("array")},
                 {"Idx", typeIdx(&type)},
                 {"BaseIdx", typeIdx(skip_array_types(&type))},
                 {"Width", number(static_cast<std::uint32_t>(width))},
                 {"Dims", matrix::to_vexor(matrix::row<std::int32_t>(dims))}});
}

qxArray* EdgIl2QxArray::describeRecord(a_type const& type) const {
  auto const members = namedFields(type);
  // All five columns are made from the same list, so row i of each describes the same member.
  // BitSize is 0 for a member that is no bit-field: `unsigned a : 3; int b;` gives IsBitField 1
  // and 0, BitSize 3 and 0.
  qxArray* const info = record({
      {"Names", cells(members, [](auto* member) { return text(member->name); })},
      {"TypeIdx",
       column<std::uint32_t>(members, [this](auto* member) { return types_.indexOf(member->type); })},
      {"IsBitField", column<qxLogical>(members, [](auto* member) { return member->bit_size.has_value(); })},
      {"BitSize", column<std::uint32_t>(members, [](auto* member) { return member->bit_size.value_or(0); })},
      {"Position", cells(members, [this](auto* member) { return position(member->position); })},
  });
  // Structs and unions share this entry and differ in the Ctor alone.
  return record({{"Ctor", text(is_union_type(&type) ? "union" : "struct")},
                 {"Idx", typeIdx(&type)},
                 {"Name", text(type.name)},
                 {"MemberInfo", info},
                 {"FileIdx", fileIdx(type.position)},
                 {"Position", position(type.position)}});
}

}  // namespace cfront
