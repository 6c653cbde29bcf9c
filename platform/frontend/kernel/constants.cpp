/*
 * Turns an initialiser into a tree of a_constant nodes. Braced lists, strings and compound
 * literals are walked as syntax; other expressions go through Clang's evaluator, and the resulting
 * APValue is taken apart by kind. The two routes meet again when an evaluated address leads to a
 * literal, which is handed back to lower. Nodes live in the IL's storage and point to one another,
 * and null stands for what cannot be expressed.
 */
#include "platform/frontend/kernel/constants.hpp"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>

namespace cxxfe::kernel {

using llvm::dyn_cast;

a_constant* ConstantLowering::lower(clang::Expr const* initializer) {
  // Clang's evaluator must not be given a value-dependent expression, so such an initialiser is
  // turned away first.
  if (!initializer || initializer->isValueDependent() || initializer->getType().isNull()) return nullptr;

  // Only a conversion that leaves an aggregate as it is may be passed over.
  clang::QualType const type = initializer->getType();
  clang::Expr const* bare = initializer->IgnoreParens();
  // In C, a structure copied from a compound literal sits under an implicit load that would hide
  // the literal. Casts on scalars must stay, since in "char c = 300;" the cast changes the value.
  if (type->isRecordType() && !context_.getLangOpts().CPlusPlus) bare = bare->IgnoreParenImpCasts();

  if (auto const* const braced = dyn_cast<clang::InitListExpr>(bare)) return list(*braced);
  if (auto const* const literal = dyn_cast<clang::StringLiteral>(bare)) return string(*literal);
  if (auto const* const literal = dyn_cast<clang::CompoundLiteralExpr>(bare)) {
    return lower(literal->getInitializer());
  }
  if (llvm::isa<clang::ImplicitValueInitExpr>(bare)) return zero(type);
  return evaluate(*initializer);
}

a_constant* ConstantLowering::list(clang::InitListExpr const& list) {
  clang::QualType const type = list.getType();
  if (list.isTransparent() || list.isStringLiteralInit()) return lower(list.getInit(0));
  if (!type->isArrayType() && !type->isRecordType()) return evaluate(list);

  a_constant* const result = add(a_constant_kind::aggregate, type);
  if (type->isArrayType()) {
    // An element that cannot be lowered is stored as null, so the others keep their index. "int
    // a[5] = {[2] = 7};" gives three elements, 0, 0 and 7; the tail is not stored.
    for (unsigned i = 0; i < list.getNumInits(); ++i) result->elements.push_back(lower(list.getInit(i)));
  } else if (type->isUnionType()) {
    clang::FieldDecl const* const field = list.getInitializedFieldInUnion();
    if (field && list.getNumInits() > 0) result->elements.push_back(member(*field, list.getInit(0)));
  } else {
    clang::CXXRecordDecl const* const derived = type->getAsCXXRecordDecl();
    // Initialisers of base classes come first in the list, so counting starts behind them. An
    // unnamed bit-field has no initialiser and must not advance the count: for "struct { int a;
    // int : 4; int b; }" and "{1, 2}", b gets 2.
    unsigned next = derived ? derived->getNumBases() : 0;
    for (clang::FieldDecl const* const field : type->getAsRecordDecl()->fields()) {
      if (next >= list.getNumInits()) break;
      if (!field->isUnnamedBitfield()) result->elements.push_back(member(*field, list.getInit(next++)));
    }
  }
  return result;
}

// A bit-field keeps only the bits that it has room for.
a_constant* ConstantLowering::member(clang::FieldDecl const& field, clang::Expr const* initializer) {
  a_constant* const result = lower(initializer);
  if (result && result->kind == a_constant_kind::integer && field.isBitField()) {
    // Cutting to the field's width and widening again copies the sign bit for a signed type and
    // clears the upper bits for an unsigned one. In 3 bits, a signed 5 (binary 101) becomes -3 and
    // an unsigned 9 becomes 1.
    llvm::APSInt const full(llvm::APInt(64, result->integer), !int_constant_is_signed(result));
    result->integer = full.extOrTrunc(field.getBitWidthValue(context_)).extOrTrunc(64).getZExtValue();
  }
  return result;
}

// The characters and the final null, as far as the array has room for them.
a_constant* ConstantLowering::string(clang::StringLiteral const& literal) {
  a_constant* const result = add(a_constant_kind::string, literal.getType());
  std::uint64_t length = literal.getLength() + 1;
  if (auto const* const array = context_.getAsConstantArrayType(literal.getType())) {
    // For "char s[3] = "abc";" this is min(4, 3), which drops the null; with s[10] it is min(4,
    // 10), and the padding is not stored.
    length = std::min(length, array->getSize().getLimitedValue());
  }
  result->text = literal.getBytes();
  // The length counts characters but the text holds bytes, and the zeros that resize appends form
  // the final null.
  result->text.resize(length * literal.getCharByteWidth());
  return result;
}

a_constant* ConstantLowering::zero(clang::QualType type) {
  if (type->isArrayType() || type->isRecordType()) return add(a_constant_kind::aggregate, type);
  if (type->isRealFloatingType()) return add(a_constant_kind::floating, type);
  if (type->isIntegralOrEnumerationType() || type->isPointerType())
    return add(a_constant_kind::integer, type);
  return nullptr;
}

a_constant* ConstantLowering::evaluate(clang::Expr const& expression) {
  clang::Expr::EvalResult result;
  bool const isConstant = expression.isGLValue()  // it binds a reference
                              ? expression.EvaluateAsLValue(result, context_, /*InConstantContext=*/true)
                              : expression.EvaluateAsRValue(result, context_, /*InConstantContext=*/true);
  return isConstant && !result.HasSideEffects ? value(result.Val, expression.getType()) : nullptr;
}

a_constant* ConstantLowering::value(clang::APValue const& value, clang::QualType type) {
  type = type.getAtomicUnqualifiedType();
  switch (value.getKind()) {
    case clang::APValue::Int: return integer(value.getInt(), type);
    case clang::APValue::Float: return floating(value.getFloat(), type);
    case clang::APValue::LValue: return address(value, type);
    case clang::APValue::Array:
    case clang::APValue::Struct:
    case clang::APValue::Union: return aggregate(value, type);
    default: return nullptr;
  }
}

a_constant* ConstantLowering::integer(llvm::APSInt const& value, clang::QualType type) {
  // Negative values are sign-extended, so -1 is stored as 64 one bits. A 128-bit 5 passes, but 2
  // to the power of 64 would be cut to 0, differs from the original and gives null.
  llvm::APSInt const stored = value.extOrTrunc(64);
  if (!llvm::APSInt::isSameValue(stored, value) || type->isBitIntType()) return nullptr;
  a_constant* const result = add(a_constant_kind::integer, type);
  result->integer = stored.getZExtValue();
  return result;
}

a_constant* ConstantLowering::floating(llvm::APFloat value, clang::QualType type) {
  bool isRounded = false;
  value.convert(llvm::APFloat::IEEEdouble(), llvm::APFloat::rmNearestTiesToEven, &isRounded);
  a_constant* const result = add(a_constant_kind::floating, type);
  result->floating = value.convertToDouble();
  return result;
}

a_constant* ConstantLowering::address(clang::APValue const& value, clang::QualType type) {
  clang::APValue::LValueBase const base = value.getLValueBase();
  std::int64_t const offset = value.getLValueOffset().getQuantity();
  // A pointer without a base is a plain number: null gives 0 and "(int*)16" gives 16.
  if (!base) return type->isPointerType() ? integer(llvm::APSInt::getUnsigned(offset), type) : nullptr;

  auto const* const entity = base.dyn_cast<clang::ValueDecl const*>();
  if (llvm::isa_and_nonnull<clang::FunctionDecl>(entity)) return add(a_constant_kind::routine_address, type);
  if (llvm::isa_and_nonnull<clang::VarDecl>(entity)) {
    a_constant* const result = add(a_constant_kind::variable_address, type);
    result->text = entity->getNameAsString();
    return result;
  }

  auto const* const object = base.dyn_cast<clang::Expr const*>();
  // There is no form for a pointer into the middle of a literal, so "abc" + 1 gives null.
  if (offset != 0 || !llvm::isa_and_nonnull<clang::StringLiteral, clang::CompoundLiteralExpr>(object)) {
    return nullptr;
  }
  a_constant* const result = add(a_constant_kind::constant_address, type);
  result->target = lower(object);
  return result->target ? result : nullptr;
}

// What a constexpr constructor or function made.
a_constant* ConstantLowering::aggregate(clang::APValue const& whole, clang::QualType type) {
  a_constant* const result = add(a_constant_kind::aggregate, type);
  // This reference outlives the recursive calls below, although they add nodes, because a deque
  // does not move its elements when it grows at the end.
  auto& elements = result->elements;
  if (whole.isArray()) {
    clang::QualType const elementType = context_.getAsArrayType(type)->getElementType();
    for (unsigned i = 0; i < whole.getArrayInitializedElts(); ++i) {
      elements.push_back(value(whole.getArrayInitializedElt(i), elementType));
    }
  } else if (whole.isStruct()) {
    for (clang::FieldDecl const* const field : type->getAsRecordDecl()->fields()) {
      if (field->isUnnamedBitfield()) continue;
      // Clang's field index also counts the unnamed bit-fields skipped above, so the position in
      // elements cannot be used here.
      elements.push_back(value(whole.getStructField(field->getFieldIndex()), field->getType()));
    }
  } else if (clang::FieldDecl const* const field = whole.getUnionField()) {
    elements.push_back(value(whole.getUnionValue(), field->getType()));
  }
  return result;
}

a_constant* ConstantLowering::add(a_constant_kind kind, clang::QualType type) {
  a_constant& constant = storage_.emplace_back();
  constant.kind = kind;
  constant.type = types_.lower(type);
  return &constant;
}

}  // namespace cxxfe::kernel
