// Lowers initialisers into constants.
//
// Clang evaluates no aggregate or string in C, so braced lists are walked here and only their leaves are
// evaluated. A scalar that a list passes over is zero, and an aggregate that it passes over has no elements.

#pragma once

#include <clang/AST/Expr.h>

#include "platform/frontend/kernel/types.hpp"

namespace cxxfe::kernel {

class ConstantLowering {
 public:
  ConstantLowering(clang::ASTContext& context, TypeLowering& types, an_il_header& il)
      : context_(context), types_(types), storage_(il.storage.constants) {}

  // Null if there is no initialiser, if it is not constant, or if the IL has no form for it.
  a_constant* lower(clang::Expr const* initializer);

 private:
  a_constant* list(clang::InitListExpr const& list);
  a_constant* string(clang::StringLiteral const& literal);
  a_constant* zero(clang::QualType type);
  a_constant* evaluate(clang::Expr const& expression);
  a_constant* value(clang::APValue const& value, clang::QualType type);
  a_constant* integer(llvm::APSInt const& value, clang::QualType type);
  a_constant* floating(llvm::APFloat value, clang::QualType type);
  a_constant* address(clang::APValue const& value, clang::QualType type);
  a_constant* aggregate(clang::APValue const& value, clang::QualType type);
  a_constant* member(clang::FieldDecl const& field, clang::Expr const* initializer);
  a_constant* add(a_constant_kind kind, clang::QualType type);

  clang::ASTContext& context_;
  TypeLowering& types_;
  std::deque<a_constant>& storage_;
};

}  // namespace cxxfe::kernel
