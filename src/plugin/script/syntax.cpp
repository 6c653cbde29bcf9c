#include "plugin/script/syntax.hpp"

#include <boost/regex.hpp>

namespace plugin::script {

bool is_name(std::string const& text) {
  static boost::regex const expression(R"(([A-Za-z_][0-9A-Za-z_\-]*)?)");
  return boost::regex_match(text, expression);
}

std::optional<variable_reference> find_reference(std::string const& text, std::size_t offset) {
  static boost::regex const expression(R"(\$\{([^\}]*)\})");
  boost::smatch match;
  if (!boost::regex_search(text.begin() + offset, text.end(), match, expression)) return std::nullopt;
  return variable_reference{offset + match.position(), static_cast<std::size_t>(match.length()),
                            match.str(1)};
}

}  // namespace plugin::script
