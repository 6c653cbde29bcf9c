// What a configuration script says, as plain values, and the reading of scripts.
//
// A member that the script leaves out is absent here. Lists are in the byte order of their names. Any number
// of threads may read scripts at once.

#pragma once

#include <boost/any.hpp>
#include <boost/optional/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/variant/variant.hpp>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

namespace plugin::script {

// Empty, or a letter or underscore followed by letters, digits, underscores and hyphens.
class VX_EXPORT name_string {
 public:
  name_string() = default;
  name_string(std::string const& text) : text_(text) { validate(text_); }
  name_string(char const* text) : name_string(std::string(text)) {}

  // Answers true or throws std::runtime_error.
  static bool validate(std::string const& text);

  std::string const& str() const { return text_; }

  bool operator==(name_string const&) const = default;
  bool operator<(name_string const& other) const { return text_ < other.text_; }

 private:
  std::string text_;
};

using value_string = std::string;

struct variable_declaration {
  name_string name;
  value_string value;

  bool operator==(variable_declaration const&) const = default;
};
using variable_declaration_list = std::vector<variable_declaration>;

using container_import_name = name_string;

// Both kinds of reference hold the text as it was written, with its variables unexpanded.
struct shared_library_reference {
  std::string text;

  bool operator==(shared_library_reference const&) const = default;
};

struct config_file_reference {
  std::string text;

  bool operator==(config_file_reference const&) const = default;
};

struct configuration;

struct container_import_declaration {
  // Copies share an inline script, and two inline scripts are equal only if they are one object.
  using reference_type =
      boost::variant<shared_library_reference, config_file_reference, boost::shared_ptr<configuration>>;

  container_import_name name;
  reference_type reference;

  bool operator==(container_import_declaration const&) const = default;
};
using container_import_list = std::vector<container_import_declaration>;

struct no_cache {};
struct cache_once {};

struct factory_export_declaration {
  name_string name;
  boost::optional<variable_declaration_list> variables;  // kept, but of no effect
  container_import_name container;
  name_string factory;
  boost::optional<boost::any> primary_config;  // holds a json::Value
  boost::optional<boost::any> default_config;  // holds a json::Value
  boost::variant<no_cache, cache_once> cache;

  // The configurations and the caching take no part.
  bool operator==(factory_export_declaration const& other) const {
    return name == other.name && variables == other.variables && container == other.container &&
           factory == other.factory;
  }
};
using factory_export_list = std::vector<factory_export_declaration>;

struct configuration {
  boost::optional<variable_declaration_list> variables;
  boost::optional<container_import_list> imports;
  boost::optional<container_import_name> prototype;
  boost::optional<factory_export_list> exports;
  std::string directory;  // of relative references; empty for the current directory
};

// Both throw json::ParserException for a text that is not JSON, and std::runtime_error for any other fault.
VX_EXPORT boost::shared_ptr<configuration> load_configuration(std::string const& path);
VX_EXPORT boost::shared_ptr<configuration> parse_configuration(std::string const& text,
                                                               std::string const& directory);

}  // namespace plugin::script
