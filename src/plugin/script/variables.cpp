#include "plugin/script/variables.hpp"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/foundation/installation.hpp"
#include "plugin/script/syntax.hpp"

namespace plugin::script {
namespace {

// Replacements are counted because names cannot be tracked: a reference may form across the edge of a value.
constexpr int kMaxReplacements = 1000;

std::optional<std::string_view> look_up(name_string const& name, variable_scope_chain const* scope) {
  for (; scope && scope->variables; scope = scope->parent) {
    for (variable_declaration const& variable : *scope->variables) {
      if (variable.name == name) return variable.value;
    }
  }
  if (char const* const value = std::getenv(name.str().c_str())) return value;
  return std::nullopt;
}

}  // namespace

variable_scope_chain const& builtin_scope() {
  // Never destroyed, so that static destructors may still build containers.
  static variable_scope_chain const scope{new variable_declaration_list{
      {"ARCH", fl::kArchitecture}, {"LIBTL", "libtl"}, {"LIB", fl::kSharedLibrarySuffix}}};
  return scope;
}

std::string expand_variables(std::string const& text, variable_scope_chain const& scope) {
  std::string expanded = text;
  std::size_t offset = 0;
  int replacements = 0;
  while (auto const reference = find_reference(expanded, offset)) {
    auto const value = look_up(reference->name, &scope);
    if (!value) {
      offset = reference->start + reference->length;
      continue;
    }
    if (++replacements > kMaxReplacements) {
      throw std::runtime_error("too many variable replacements (does a variable refer to itself?): " + text);
    }
    expanded.replace(reference->start, reference->length, *value);
    // Of the text before the value, only a last '$' can start the next reference. What was passed over as
    // unknown ends in '}', so stepping back never brings it into view again.
    offset = reference->start > 0 ? reference->start - 1 : 0;
  }
  return expanded;
}

}  // namespace plugin::script
