#include "plugin/errors.hpp"

#include "plugin/identifier.hpp"

namespace plugin {

plugin_error::plugin_error() : plugin_error("plugin_error") {}
plugin_error::plugin_error(std::string const& text) : std::runtime_error(text) {}

plugin_not_found_error::plugin_not_found_error() : plugin_error("plugin_not_found_error") {}
plugin_not_found_error::plugin_not_found_error(identifier const& id, std::string const& text)
    : plugin_error("plugin not found: " + id.str() + ": " + text) {}

plugin_type_mismatch_error::plugin_type_mismatch_error(std::type_info const& actual,
                                                       std::type_info const& expected)
    : plugin_error(std::string("plugin_type_mismatch_error: expected ") + expected.name() + ", got " +
                   actual.name()),
      actual_type_(actual.name()),
      expected_type_(expected.name()) {}

plugin_circular_dependency_error::plugin_circular_dependency_error()
    : plugin_error("plugin_circular_dependency_error") {}

plugin_recursion_limit_error::plugin_recursion_limit_error() : plugin_error("plugin_recursion_limit_error") {}

plugin_init_error::plugin_init_error() : plugin_error("plugin_init_error") {}
plugin_init_error::plugin_init_error(std::string const& text) : plugin_error(text) {}

// Defined here so that the classes' virtual tables lie in this library, and never in a plug-in that is
// unloaded.
plugin_error::~plugin_error() = default;
plugin_not_found_error::~plugin_not_found_error() = default;
plugin_type_mismatch_error::~plugin_type_mismatch_error() = default;
plugin_circular_dependency_error::~plugin_circular_dependency_error() = default;
plugin_recursion_limit_error::~plugin_recursion_limit_error() = default;
plugin_init_error::~plugin_init_error() = default;

void throw_plugin_circular_dependency_error() { throw plugin_circular_dependency_error(); }

}  // namespace plugin
