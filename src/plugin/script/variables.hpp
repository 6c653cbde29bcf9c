// The variables that an import reference may use, and their expansion.

#pragma once

#include <string>

#include "plugin/script/configuration.hpp"

namespace plugin::script {

// One scope and the scopes around it. A node without a list ends the chain. Nodes own nothing.
struct variable_scope_chain {
  variable_declaration_list const* variables = nullptr;
  variable_scope_chain const* parent = nullptr;
};

// ARCH, LIBTL and LIB. A caller's own chain sees them only if it ends in this node.
VX_EXPORT variable_scope_chain const& builtin_scope();

// Replaces each "${name}" by the innermost variable of that name, or else by the environment's, and then
// looks at the result again. A reference to an unknown name stays. Throws std::runtime_error for a bad name,
// and if 1000 replacements are not enough, as when a variable refers to itself.
VX_EXPORT std::string expand_variables(std::string const& text, variable_scope_chain const& scope);

}  // namespace plugin::script
