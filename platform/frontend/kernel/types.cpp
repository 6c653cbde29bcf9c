/*
 * Turns Clang types into a_type records kept in the IL's deque and passed on as plain pointers. A
 * type is stripped of sugar, its unqualified part is found or made, and each qualifier then wraps
 * the result in a typeref record. Named types are remembered by declaration, leaves by Clang type
 * and derived types by shape, which works because the pointers inside a shape are themselves
 * already shared. The TypeLoc of the declarator travels along with the type, as only it can tell
 * `signed int` from `int`. Structures and unions have no fields until completeRecords runs, after
 * the lowering that found them.
 */
#include "platform/frontend/kernel/types.hpp"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Expr.h>

namespace cxxfe::kernel {
namespace {

using clang::BuiltinType;
using llvm::dyn_cast;

// Char_S and Char_U are both plain `char`, on targets where it is signed and unsigned; the
// record's is_signed keeps that difference. Floating types end up as other, and so do integers
// such as `__int128` or `wchar_t`.
an_integer_kind integerKind(BuiltinType const& type) {
  switch (type.getKind()) {
    case BuiltinType::Char_S:
    case BuiltinType::Char_U: return an_integer_kind::plain_char;
    case BuiltinType::SChar: return an_integer_kind::signed_char;
    case BuiltinType::UChar: return an_integer_kind::unsigned_char;
    case BuiltinType::Short: return an_integer_kind::short_;
    case BuiltinType::UShort: return an_integer_kind::unsigned_short;
    case BuiltinType::Int: return an_integer_kind::int_;
    case BuiltinType::UInt: return an_integer_kind::unsigned_int;
    case BuiltinType::Long: return an_integer_kind::long_;
    case BuiltinType::ULong: return an_integer_kind::unsigned_long;
    case BuiltinType::LongLong: return an_integer_kind::long_long;
    case BuiltinType::ULongLong: return an_integer_kind::unsigned_long_long;
    case BuiltinType::Bool: return an_integer_kind::boolean;
    default: return an_integer_kind::other;
  }
}

a_float_kind floatKind(BuiltinType const& type) {
  switch (type.getKind()) {
    case BuiltinType::Float: return a_float_kind::float_;
    case BuiltinType::Double: return a_float_kind::double_;
    case BuiltinType::LongDouble: return a_float_kind::long_double;
    default: return a_float_kind::other;
  }
}

// A record written with `class` gives class_, and declaredBy does not queue that kind for fields.
a_type_kind tagKind(clang::TagDecl const& tag) {
  if (tag.isEnum()) return a_type_kind::enumeration;
  if (tag.isUnion()) return a_type_kind::union_;
  return tag.isStruct() ? a_type_kind::struct_ : a_type_kind::class_;
}

a_type makeType(a_type_kind kind, a_type const* base = nullptr) {
  a_type type;
  type.kind = kind;
  type.base = base;
  return type;
}

// Implicit declarations have no source info. The null TypeLoc they get here tests false, so
// findPiece finds nothing in it.
clang::TypeLoc writtenIn(clang::TypeSourceInfo const* info) {
  return info ? info->getTypeLoc() : clang::TypeLoc();
}

// The outermost piece of that kind in a declarator, or null.
template <class Piece>
Piece findPiece(clang::TypeLoc written) {
  // Steps go inward, from a pointer to its pointee or from a function to its return type. For
  // `signed int *p` the pointer is passed first, then the builtin is found. A typedef name ends
  // the walk, so a "signed" inside the typedef is not seen from its uses.
  for (; written; written = written.getNextTypeLoc()) {
    if (auto const piece = written.getAs<Piece>()) return piece;
  }
  return {};
}

bool isWrittenSigned(BuiltinType const& type, clang::TypeLoc written) {
  if (type.getKind() == BuiltinType::SChar) return true;  // there is no other way to write it
  // `signed int` and `int` are the same BuiltinType, so the written specifier has to decide.
  // Without a declarator the answer is false.
  auto const specifier = findPiece<clang::BuiltinTypeLoc>(written);
  return type.isSignedInteger() && specifier &&
         specifier.getWrittenSignSpec() == clang::TypeSpecifierSign::Signed;
}

// Drops sugar down to the first typedef name, and gathers the qualifiers on the way.
clang::SplitQualType stripSugar(clang::QualType type) {
  clang::SplitQualType split = type.split();
  // For `const T` with a typedef T the loop does not run at all, and the result is T with const. A
  // step that leaves the type as it was means that no sugar is left, and ends the loop.
  while (!llvm::isa<clang::TypedefType>(split.Ty)) {
    clang::SplitQualType const next = split.getSingleStepDesugaredType();
    if (next.Ty == split.Ty) break;
    split = next;
  }
  return split;
}

}  // namespace

// error_ points to a record added through storage_, so storage_ must stay declared before error_
// in the class. Records are handed out by address, which relies on a deque leaving its elements in
// place when it grows at the end.
TypeLowering::TypeLowering(clang::ASTContext& context, Sources const& sources, an_il_header& il)
    : context_(context),
      sources_(sources),
      storage_(il.storage.types),
      error_(&storage_.emplace_back(makeType(a_type_kind::error))) {}

a_type const* TypeLowering::lower(clang::QualType type, clang::TypeLoc written) {
  if (type.isNull() || type->containsErrors()) return error_;
  auto const [unqualified, qualifiers] = stripSugar(type);
  a_type const* result = lowerUnqualified(*unqualified, written);
  // Volatile is applied first and const last, so `const volatile int` and `volatile const int`
  // both become const over volatile over int, and share their records.
  auto const qualify = [&](a_type_qualifier_set qualifier) {
    a_type reference = makeType(a_type_kind::typeref, result);
    reference.qualifiers = qualifier;
    result = intern(std::move(reference));
  };
  if (qualifiers.hasVolatile()) qualify(TQ_VOLATILE);
  if (qualifiers.hasConst()) qualify(TQ_CONST);
  return result;
}

a_type const* TypeLowering::typeOf(clang::DeclaratorDecl const& declaration) {
  if (declaration.isInvalidDecl()) return error_;
  clang::TypeLoc const written = writtenIn(declaration.getTypeSourceInfo());
  // Clang gives a library function that it knows its own idea of the type, which lacks the typedef names.
  auto const* const routine = dyn_cast<clang::FunctionDecl>(&declaration);
  // The declarator must be there too: a library function that Clang declares implicitly has none,
  // and keeps Clang's type.
  bool const isRetyped = routine && routine->getBuiltinID() != 0 && written;
  return lower(isRetyped ? written.getType() : declaration.getType(), written);
}

a_type const* TypeLowering::declaredBy(clang::TypedefNameDecl const& declaration) {
  // Repeated typedefs of one name share the record of the first declaration.
  clang::TypedefNameDecl const& first = *declaration.getCanonicalDecl();
  if (a_type const* const known = declared_.lookup(&first)) return known;
  a_type& type = addNamed(a_type_kind::typeref, first);
  // `type` stays valid although lower may add more records to the deque.
  type.base =
      first.isInvalidDecl() ? error_ : lower(first.getUnderlyingType(), writtenIn(first.getTypeSourceInfo()));
  return &type;
}

a_type const* TypeLowering::declaredBy(clang::TagDecl const& declaration) {
  clang::TagDecl const* const definition = declaration.getDefinition();
  // Keying by the definition, where there is one, lets `struct S;` and `struct S { int x; };` lead
  // to one record. A tag that is never defined is keyed by its canonical declaration.
  clang::TagDecl const& tag = definition ? *definition : *declaration.getCanonicalDecl();
  if (a_type const* const known = declared_.lookup(&tag)) return known;

  a_type& type = addNamed(tagKind(tag), tag);
  if (auto const* const enumeration = dyn_cast<clang::EnumDecl>(&tag)) {
    describeEnumeration(*enumeration, type);
  } else if (type.kind != a_type_kind::class_) {
    // Only queued here, so `struct Node { Node* next; }` is already in declared_ when its field
    // asks for Node again.
    incomplete_.emplace_back(llvm::cast<clang::RecordDecl>(&tag), &type);
  }
  return &type;
}

void TypeLowering::completeRecords() {
  while (!incomplete_.empty()) {
    // The pair is copied and popped before its fields are lowered, because lowering a field may
    // queue further records and reallocate the vector. For `struct A { struct B* b; }` A's field
    // queues B, which a later turn completes. A record is queued only when first met, so the loop
    // ends.
    auto const [record, type] = incomplete_.back();
    incomplete_.pop_back();
    for (clang::FieldDecl const* const field : record->fields()) type->fields.push_back(lowerField(*field));
  }
}

// The casts look at the outermost node alone, and so rely on stripSugar having left a typedef name
// or a type without sugar on top. Pointers and arrays pass `written` on unchanged, since findPiece
// skips their layers by itself.
a_type const* TypeLowering::lowerUnqualified(clang::Type const& type, clang::TypeLoc written) {
  if (auto const* const name = dyn_cast<clang::TypedefType>(&type)) return declaredBy(*name->getDecl());
  if (auto const* const tag = dyn_cast<clang::TagType>(&type)) return declaredBy(*tag->getDecl());
  if (auto const* const leaf = dyn_cast<BuiltinType>(&type)) return builtin(*leaf, written);
  if (auto const* const routine = dyn_cast<clang::FunctionType>(&type)) return function(*routine, written);
  if (auto const* const pointer = dyn_cast<clang::PointerType>(&type)) {
    return intern(makeType(a_type_kind::pointer, lower(pointer->getPointeeType(), written)));
  }
  if (auto const* const array = dyn_cast<clang::ArrayType>(&type)) {
    a_type result = makeType(a_type_kind::array, lower(array->getElementType(), written));
    if (auto const* const sized = dyn_cast<clang::ConstantArrayType>(array)) {
      // A size beyond 64 bits is capped at the largest 64-bit value. Arrays without a constant
      // size, such as `int a[]` and `int a[n]`, skip this and share one record for each element
      // type.
      result.element_count = sized->getSize().getLimitedValue();
    }
    return intern(std::move(result));
  }
  return opaque(type);
}

a_type const* TypeLowering::builtin(BuiltinType const& type, clang::TypeLoc written) {
  if (type.isVoidType()) return intern(makeType(a_type_kind::void_));
  if (!type.isInteger() && !type.isFloatingPoint()) return opaque(type);

  bool const explicitlySigned = isWrittenSigned(type, written);
  // `known` refers into a std::map, whose elements stay in place, so the new record can be stored
  // through it at the end. The flag in the key gives `signed int` and `int` a record each.
  a_type const*& known = leaves_[{&type, explicitlySigned}];
  if (known) return known;

  a_type& result =
      storage_.emplace_back(makeType(type.isInteger() ? a_type_kind::integer : a_type_kind::floating));
  result.size = sizeOf({&type, 0});
  result.is_signed = type.isSignedInteger();
  result.explicitly_signed = explicitlySigned;
  // Both kinds are set for every leaf; the one that does not apply comes out as other.
  result.integer_kind = integerKind(type);
  result.float_kind = floatKind(type);
  return known = &result;
}

a_type const* TypeLowering::function(clang::FunctionType const& type, clang::TypeLoc written) {
  auto const declarator = findPiece<clang::FunctionTypeLoc>(written);
  auto const writtenParameter = [&](unsigned i) {
    // A function type that comes from a typedef has no declarator here, and a declarator may lack
    // a parameter's declaration. Such parameters are lowered from their type alone.
    bool const isWritten = declarator && i < declarator.getNumParams() && declarator.getParam(i);
    return writtenIn(isWritten ? declarator.getParam(i)->getTypeSourceInfo() : nullptr);
  };

  a_type result =
      makeType(a_type_kind::function,
               lower(type.getReturnType(), declarator ? declarator.getReturnLoc() : clang::TypeLoc()));
  // A C function declared as `int f()` may have no prototype; its parameter list then stays empty.
  if (auto const* const prototype = dyn_cast<clang::FunctionProtoType>(&type)) {
    for (unsigned i = 0; i < prototype->getNumParams(); ++i) {
      result.parameters.push_back(lower(prototype->getParamType(i), writtenParameter(i)));
    }
    result.has_ellipsis = prototype->isVariadic();
  }
  return intern(std::move(result));
}

// References, complex numbers, vectors and whatever else the IL has no kind for.
a_type const* TypeLowering::opaque(clang::Type const& type) {
  // The canonical type is the key, so `int&` and `T&` with T a typedef of int share a record,
  // while `long&` gets its own.
  a_type const*& known = leaves_[{type.getCanonicalTypeInternal().getTypePtr(), false}];
  if (!known) known = &storage_.emplace_back(makeType(a_type_kind::unknown));
  return known;
}

a_type const* TypeLowering::intern(a_type type) {
  // The key copies what it needs before `type` is moved from. Two records that differ only in a
  // member outside this key would be merged into whichever came first, so a new distinguishing
  // member has to join Shape as well.
  a_type const*& known = derived_[{type.kind, type.base, type.qualifiers, type.element_count, type.parameters,
                                   type.has_ellipsis}];
  if (!known) known = &storage_.emplace_back(std::move(type));
  return known;
}

// `declaration` must be the very one that the caller looked up in declared_, or the next lookup
// would miss it. An unnamed tag gets an empty name.
a_type& TypeLowering::addNamed(a_type_kind kind, clang::NamedDecl const& declaration) {
  a_type& type = storage_.emplace_back(makeType(kind));
  type.name = declaration.getName();
  type.position = sources_.positionOf(declaration.getLocation());
  declared_[&declaration] = &type;
  return type;
}

void TypeLowering::describeEnumeration(clang::EnumDecl const& declaration, a_type& type) const {
  clang::QualType const underlying = declaration.getIntegerType();
  // An enumeration without a known integer type keeps the initial size and sign.
  if (!underlying.isNull() && underlying->isIntegerType()) {
    type.size = sizeOf(underlying);
    type.is_signed = underlying->isSignedIntegerType();
  }
  for (clang::EnumConstantDecl const* const enumerator : declaration.enumerators()) {
    // Widening follows the value's own sign: a 32-bit unsigned 0xFFFFFFFF becomes 4294967295, and
    // a signed -1 stays -1. An unsigned 64-bit value above the signed range wraps, so the largest
    // one becomes -1.
    type.enumerators.push_back(
        {enumerator->getName().str(), enumerator->getInitVal().extOrTrunc(64).getSExtValue()});
  }
}

a_field TypeLowering::lowerField(clang::FieldDecl const& declaration) {
  a_field field{declaration.getName().str(), typeOf(declaration), std::nullopt,
                sources_.positionOf(declaration.getLocation())};
  if (declaration.isBitField()) {
    // A width that depends on a template parameter cannot be evaluated, and is given as 0, just
    // like the width of `int : 0`. Fields that are no bit-fields keep nullopt.
    field.bit_size =
        declaration.getBitWidth()->isValueDependent() ? 0 : declaration.getBitWidthValue(context_);
  }
  return field;
}

// Counts in chars and narrows to 32 bits. The type must have a size, which the callers check
// beforehand.
std::uint32_t TypeLowering::sizeOf(clang::QualType type) const {
  return static_cast<std::uint32_t>(context_.getTypeSizeInChars(type).getQuantity());
}

}  // namespace cxxfe::kernel
