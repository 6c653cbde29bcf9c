#include "plugin/script/containers.hpp"

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>
#include <boost/variant/apply_visitor.hpp>
#include <map>
#include <stdexcept>

#include "plugin/detail/binding.hpp"
#include "plugin/map_container.hpp"
#include "plugin/shared_library_container.hpp"

namespace plugin::script {
namespace {

// No file is read below this many imports. Inline scripts count, or they would multiply the stack that a
// cycle takes.
constexpr int kMaxImportDepth = 64;

using import_table = std::map<container_import_name, boost::shared_ptr<container>>;

boost::shared_ptr<container> build(configuration const& config, variable_scope_chain const& outer, int depth);

// Makes the container of one import.
struct import_resolver {
  using result_type = boost::shared_ptr<container>;

  result_type operator()(shared_library_reference const& reference) const {
    std::string path = path_of(reference.text);
    // The dynamic linker would look for a bare name on the system's search path.
    if (path.find('/') == std::string::npos) path.insert(0, "./");
    return boost::make_shared<shared_library_container>(path);
  }

  result_type operator()(config_file_reference const& reference) const {
    std::string const path = path_of(reference.text);
    if (depth > kMaxImportDepth) {
      throw std::runtime_error("imports nested too deeply (does a script import itself?): " + path);
    }
    return build(*load_configuration(path), scope, depth);
  }

  result_type operator()(boost::shared_ptr<configuration> const& inline_script) const {
    return build(*inline_script, scope, depth);
  }

  std::string path_of(std::string const& text) const {
    boost::filesystem::path const path = expand_variables(text, scope);
    return (path.has_root_path() ? path : directory / path).string();
  }

  boost::filesystem::path directory;
  variable_scope_chain scope;
  int depth;  // of the imported script
};

import_table resolve_imports(configuration const& config, variable_scope_chain const& outer, int depth) {
  import_table imports;
  if (!config.imports) return imports;
  import_resolver const resolver{config.directory,
                                 config.variables ? variable_scope_chain{&*config.variables, &outer} : outer,
                                 depth + 1};
  for (container_import_declaration const& declaration : *config.imports) {
    imports[declaration.name] = boost::apply_visitor(resolver, declaration.reference);
  }
  return imports;
}

// Null if there is none of that name.
boost::shared_ptr<container> find_import(import_table const& imports, container_import_name const& name) {
  auto const found = imports.find(name);
  return found == imports.end() ? nullptr : found->second;
}

void add_export(map_container& target, factory_export_declaration const& declaration,
                import_table const& imports) {
  auto const source = find_import(imports, declaration.container);
  if (!source) throw std::runtime_error("reference to undefined container: " + declaration.container.str());

  auto binding = detail::partial_binding<false>{target.table(), declaration.factory.str()}.from(source);
  binding.primary_config = declaration.primary_config;
  binding.default_config = declaration.default_config;
  binding.cache = boost::get<cache_once>(&declaration.cache) != nullptr;
  binding.add_as(declaration.name.str());
}

boost::shared_ptr<container> build(configuration const& config, variable_scope_chain const& outer,
                                   int depth) {
  import_table const imports = resolve_imports(config, outer, depth);
  auto const built =
      boost::make_shared<map_container>(config.prototype ? find_import(imports, *config.prototype) : nullptr);
  if (config.exports) {
    for (factory_export_declaration const& declaration : *config.exports)
      add_export(*built, declaration, imports);
  }
  return built;
}

}  // namespace

boost::shared_ptr<container> new_container(configuration const& config, variable_scope_chain const* scope) {
  return build(config, scope ? *scope : builtin_scope(), 0);
}

boost::shared_ptr<container> load_container(std::string const& path, variable_scope_chain const* scope) {
  return new_container(*load_configuration(path), scope);
}

}  // namespace plugin::script
