// Lowers the types, variables and routines at file scope.
//
// File scope takes in extern "C" blocks, and in C the tags that are declared inside structures. It leaves out
// namespaces, class members and templates.

#pragma once

#include "platform/frontend/kernel/sources.hpp"

namespace clang {
class ASTContext;
}

namespace cxxfe::kernel {

void lowerFileScope(clang::ASTContext& context, Sources const& sources, an_il_header& il);

}  // namespace cxxfe::kernel
