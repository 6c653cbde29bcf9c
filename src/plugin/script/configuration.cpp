#include "plugin/script/configuration.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/make_shared.hpp>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "json/parser.hpp"
#include "json/writer.hpp"
#include "plugin/script/syntax.hpp"

namespace plugin::script {
namespace {

constexpr char kScriptSuffix[] = ".jscfg";

boost::shared_ptr<configuration> read_configuration(json::Value const& script);

// The declarations that `read` makes of an object's members.
template <class Declaration>
std::vector<Declaration> read_list(json::Value const& object,
                                   Declaration (*read)(std::string const&, json::Value const&)) {
  std::vector<Declaration> list;
  for (auto const& [name, value] : json::cast<json::Object>(object)) list.push_back(read(name, value));
  return list;
}

name_string read_name(json::Value const& value) { return json::cast<std::string>(value); }

variable_declaration read_variable(std::string const& name, json::Value const& value) {
  return {name, json::cast<std::string>(value)};
}

container_import_declaration::reference_type read_reference(json::Value const& value) {
  if (boost::get<json::Object>(&value.variant())) return read_configuration(value);
  std::string const* const text = boost::get<std::string>(&value.variant());
  if (!text) throw std::runtime_error("Invalid container reference: " + json::pretty_print(value));
  if (text->ends_with(kScriptSuffix)) return config_file_reference{*text};
  return shared_library_reference{*text};
}

container_import_declaration read_import(std::string const& name, json::Value const& value) {
  return {name, read_reference(value)};
}

factory_export_declaration read_export(std::string const& name, json::Value const& entry) {
  for (std::string const required : {"container", "factory"}) {
    if (entry.hasOwnProperty(required)) continue;
    throw std::runtime_error("factory export declaration has no '" + required +
                             "' property: " + json::pretty_print(entry));
  }

  factory_export_declaration declaration;
  declaration.name = name;
  declaration.container = read_name(entry["container"]);
  declaration.factory = read_name(entry["factory"]);
  if (entry.hasOwnProperty("var")) declaration.variables = read_list(entry["var"], read_variable);
  if (entry.hasOwnProperty("primary-config")) declaration.primary_config.emplace(entry["primary-config"]);
  if (entry.hasOwnProperty("default-config")) declaration.default_config.emplace(entry["default-config"]);
  if (entry.hasOwnProperty("cache") && json::cast<bool>(entry["cache"])) declaration.cache = cache_once();
  return declaration;
}

boost::shared_ptr<configuration> read_configuration(json::Value const& script) {
  auto config = boost::make_shared<configuration>();
  if (script.hasOwnProperty("var")) config->variables = read_list(script["var"], read_variable);
  if (script.hasOwnProperty("import")) config->imports = read_list(script["import"], read_import);
  if (script.hasOwnProperty("prototype")) config->prototype = read_name(script["prototype"]);
  if (script.hasOwnProperty("export")) config->exports = read_list(script["export"], read_export);
  return config;
}

std::string read_file(std::string const& path) {
  // A stream would open a folder, and would take a path with a zero byte for the file that its start names.
  boost::system::error_code ignored;
  bool const is_file_name =
      path.find('\0') == std::string::npos && !boost::filesystem::is_directory(path, ignored);
  std::ifstream file;
  if (is_file_name) file.open(path);
  if (!file.is_open()) throw std::runtime_error("Could not open file: " + path);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

bool name_string::validate(std::string const& text) {
  if (!is_name(text)) throw std::runtime_error("bad name string: '" + text + "'");
  return true;
}

boost::shared_ptr<configuration> load_configuration(std::string const& path) {
  return parse_configuration(read_file(path), boost::filesystem::path(path).parent_path().string());
}

boost::shared_ptr<configuration> parse_configuration(std::string const& text, std::string const& directory) {
  auto config = read_configuration(json::parse_text(text, /*comments=*/true));
  config->directory = directory;
  return config;
}

}  // namespace plugin::script
