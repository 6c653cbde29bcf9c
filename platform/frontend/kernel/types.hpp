// Lowers Clang's types into records, one for each distinct type.
//
// Typedef names, const, volatile and a written "signed" make types distinct. All other sugar is dropped.

#pragma once

#include <clang/AST/Decl.h>
#include <clang/AST/TypeLoc.h>

#include <map>
#include <tuple>

#include "platform/frontend/kernel/sources.hpp"

namespace cxxfe::kernel {

class TypeLowering {
 public:
  TypeLowering(clang::ASTContext& context, Sources const& sources, an_il_header& il);

  // `written` is the declarator that the type came from, if there is one. Only it knows of a "signed".
  a_type const* lower(clang::QualType type, clang::TypeLoc written = {});
  // The error type if the declaration is in error.
  a_type const* typeOf(clang::DeclaratorDecl const& declaration);
  a_type const* declaredBy(clang::TypedefNameDecl const& declaration);
  a_type const* declaredBy(clang::TagDecl const& declaration);

  // Gives all structures and unions their fields. That is left for the end, so that following one to the
  // next takes no stack.
  void completeRecords();

 private:
  // All that tells two types without a name apart.
  using Shape = std::tuple<a_type_kind, a_type const*, a_type_qualifier_set, std::optional<std::uint64_t>,
                           std::vector<a_type const*>, bool>;

  a_type const* lowerUnqualified(clang::Type const& type, clang::TypeLoc written);
  a_type const* builtin(clang::BuiltinType const& type, clang::TypeLoc written);
  a_type const* function(clang::FunctionType const& type, clang::TypeLoc written);
  a_type const* opaque(clang::Type const& type);
  a_type const* intern(a_type type);
  a_type& addNamed(a_type_kind kind, clang::NamedDecl const& declaration);
  void describeEnumeration(clang::EnumDecl const& declaration, a_type& type) const;
  a_field lowerField(clang::FieldDecl const& declaration);
  std::uint32_t sizeOf(clang::QualType type) const;

  clang::ASTContext& context_;
  Sources const& sources_;
  std::deque<a_type>& storage_;
  a_type const* error_;
  llvm::DenseMap<clang::Decl const*, a_type const*> declared_;
  std::map<std::pair<clang::Type const*, bool>, a_type const*> leaves_;  // with whether "signed" was written
  std::map<Shape, a_type const*> derived_;
  std::vector<std::pair<clang::RecordDecl const*, a_type*>> incomplete_;
};

}  // namespace cxxfe::kernel
