#include "plugin/script/syntax.hpp"

// Static destructors may still read scripts. So the expressions are never destroyed, and matching does
// without the cache of memory blocks, which would be.
#define BOOST_REGEX_MAX_CACHE_BLOCKS 0
#include <boost/regex.hpp>

namespace plugin::script {

bool is_name(std::string const& text) {
  static auto const& expression = *new boost::regex(R"(([A-Za-z_][0-9A-Za-z_\-]*)?)");
  return boost::regex_match(text, expression);
}

std::optional<variable_reference> find_reference(std::string const& text, std::size_t offset) {
  static auto const& expression = *new boost::regex(R"(\$\{([^\}]*)\})");
  boost::smatch match;
  if (!boost::regex_search(text.begin() + offset, text.end(), match, expression)) return std::nullopt;
  return variable_reference{offset + match.position(), static_cast<std::size_t>(match.length()),
                            match.str(1)};
}

}  // namespace plugin::script
