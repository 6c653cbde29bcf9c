/*
 * Walks the declarations of a translation unit and enters one variable, routine or type for each
 * entity, however often it is declared. The first declaration met triggers the entry, which then
 * looks along the whole chain of redeclarations for the definition, type, storage class and
 * initialiser. Types and initialisers are handed to two helpers that share the same IL. The
 * preprocessor must have run by then, since positions come from the files it recorded.
 */
#include "platform/frontend/kernel/declarations.hpp"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/Basic/Builtins.h>

#include "platform/frontend/kernel/constants.hpp"

namespace cxxfe::kernel {
namespace {

using llvm::dyn_cast;

a_storage_class storageClass(clang::StorageClass written) {
  switch (written) {
    case clang::SC_None: return a_storage_class::unspecified;
    case clang::SC_Extern: return a_storage_class::extern_;
    case clang::SC_Static: return a_storage_class::static_;
    default: return a_storage_class::other;
  }
}

bool comesFromTemplate(clang::Decl const& declaration) {
  if (auto const* const routine = dyn_cast<clang::FunctionDecl>(&declaration)) {
    return routine->isFunctionTemplateSpecialization() || llvm::isa<clang::CXXDeductionGuideDecl>(routine);
  }
  return llvm::isa<clang::ClassTemplateSpecializationDecl, clang::VarTemplateSpecializationDecl>(declaration);
}

// Null if there are only declarations that Clang made up.
clang::FunctionDecl const* firstWritten(clang::FunctionDecl const& routine) {
  // The walk runs from the newest declaration to the oldest, so the last assignment leaves the
  // earliest written one.
  clang::FunctionDecl const* first = nullptr;
  for (auto const* each = routine.getMostRecentDecl(); each; each = each->getPreviousDecl()) {
    if (!each->isImplicit()) first = each;
  }
  return first;
}

// In C, "int x;" is the definition if there is no other.
clang::VarDecl const* definitionOf(clang::VarDecl const& variable) {
  if (clang::VarDecl const* const definition = variable.getDefinition()) return definition;
  for (clang::VarDecl const* const each : variable.redecls()) {
    // Only a tentative definition can answer this, so each redeclaration is asked. In "int x;
    // extern int x;" the first one answers.
    if (clang::VarDecl const* const acting = each->getActingDefinition()) return acting;
  }
  return nullptr;
}

class FileScope {
 public:
  FileScope(clang::ASTContext& context, Sources const& sources, an_il_header& il)
      : context_(context),
        sources_(sources),
        il_(il),
        types_(context, sources, il),
        constants_(context, types_, il) {}

  void lower() {
    visitAll(*context_.getTranslationUnitDecl());
    // Records are completed once the walk has handed over the declarations, not while it is still
    // meeting them.
    types_.completeRecords();
  }

 private:
  void visitAll(clang::DeclContext const& scope) {
    for (clang::Decl const* const declaration : scope.decls()) {
      if (auto const* const block = dyn_cast<clang::LinkageSpecDecl>(declaration)) {
        visitAll(*block);
      } else if (isAtFileScope(*declaration)) {
        // The canonical declaration is shared by all redeclarations, so "int f(void); int f(void)
        // { return 0; }" gives one routine.
        if (seen_.insert(declaration->getCanonicalDecl()).second) add(*declaration);
        auto const* const record = dyn_cast<clang::RecordDecl>(declaration);
        // This stands outside the check for repeats on purpose. After "struct S;" the definition
        // of S is a repeat, yet the tags declared inside it are found only there.
        if (record && !context_.getLangOpts().CPlusPlus) visitAll(*record);
      }
    }
  }

  bool isAtFileScope(clang::Decl const& declaration) const {
    if (!context_.getLangOpts().CPlusPlus) return true;
    // The semantic parent decides, not the place in the text: "void S::f() {}" is written at file
    // scope but belongs to S and is left out. An extern "C" block is looked through.
    return declaration.getDeclContext()->getRedeclContext()->isTranslationUnit() &&
           !comesFromTemplate(declaration);
  }

  void add(clang::Decl const& declaration) {
    // Routines go before the test for implicit declarations, because a built-in that the program
    // merely uses has no other kind of declaration.
    if (auto const* const routine = dyn_cast<clang::FunctionDecl>(&declaration)) return addRoutine(*routine);
    if (declaration.isImplicit()) return;
    if (auto const* const variable = dyn_cast<clang::VarDecl>(&declaration)) {
      addVariable(*variable);
    } else if (auto const* const name = dyn_cast<clang::TypedefNameDecl>(&declaration)) {
      il_.types.push_back(types_.declaredBy(*name));
    } else if (auto const* const tag = dyn_cast<clang::TagDecl>(&declaration)) {
      il_.types.push_back(types_.declaredBy(*tag));
    }
  }

  // The definition speaks for all declarations. Without one the last has the fullest type.
  template <class Declaration>
  void merge(Declaration const& first, Declaration const* definition, a_declared_entity& entity) {
    Declaration const& principal = definition ? *definition : first;
    entity.name = first.getNameAsString();
    entity.type = types_.typeOf(definition ? *definition : *first.getMostRecentDecl());
    // What is first declared static stays so.
    entity.storage_class = storageClass(
        first.getStorageClass() == clang::SC_Static ? clang::SC_Static : principal.getStorageClass());
    if (!principal.isImplicit()) entity.position = sources_.positionOf(principal.getLocation());
  }

  void addVariable(clang::VarDecl const& declaration) {
    clang::VarDecl const& first = *declaration.getFirstDecl();
    a_variable& variable = il_.variables.emplace_back();
    merge(first, definitionOf(first), variable);
    variable.first_declaration = sources_.positionOf(first.getLocation());
    variable.last_declaration = sources_.positionOf(first.getMostRecentDecl()->getLocation());
    // The initialiser may stand on a declaration other than the first, so Clang is asked to search
    // the chain.
    if (!is_error_type(variable.type)) variable.initializer = constants_.lower(first.getAnyInitializer());
  }

  void addRoutine(clang::FunctionDecl const& declaration) {
    clang::FunctionDecl const* const written = firstWritten(declaration);
    // Clang also knows functions such as printf, but once declared these belong to the library.
    unsigned const code = declaration.getBuiltinID();
    // A printf that the program declares is an ordinary routine; one that Clang supplied itself is
    // a built-in. A name such as __builtin_memcpy is no library function and counts as a built-in
    // either way. An implicit function without a built-in number is dropped below.
    bool const isBuiltin = code != 0 && !(written && context_.BuiltinInfo.isPredefinedLibFunction(code));
    if (!written && !isBuiltin) return;

    clang::FunctionDecl const* const definition = declaration.getDefinition();
    a_routine& routine = il_.routines.emplace_back();
    merge(written ? *written : declaration, definition, routine);
    routine.is_builtin = isBuiltin;
    if (definition) routine.definition = lowerDefinition(*definition);
  }

  a_routine_definition lowerDefinition(clang::FunctionDecl const& definition) const {
    a_routine_definition result;
    for (clang::ParmVarDecl const* const parameter : definition.parameters()) {
      // An unnamed parameter adds an empty string, which keeps names and parameters in step.
      result.parameter_names.push_back(parameter->getNameAsString());
    }
    result.start = sources_.positionOf(definition.getBeginLoc());
    // Clang's end location is the start of the last token, here the closing brace of an ordinary
    // body.
    result.end = sources_.positionOf(definition.getEndLoc());
    return result;
  }

  clang::ASTContext& context_;
  Sources const& sources_;
  an_il_header& il_;
  TypeLowering types_;
  // Members are built in the order of their declaration, and constants_ takes a reference to
  // types_, so it must come after it.
  ConstantLowering constants_;
  llvm::DenseSet<clang::Decl const*> seen_;
};

}  // namespace

void lowerFileScope(clang::ASTContext& context, Sources const& sources, an_il_header& il) {
  FileScope(context, sources, il).lower();
}

}  // namespace cxxfe::kernel
