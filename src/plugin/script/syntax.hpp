// The two patterns of configuration scripts. They share a file because Boost.Regex is slow to compile.

#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace plugin::script {

bool is_name(std::string const& text);

// An occurrence of "${name}" in a text.
struct variable_reference {
  std::size_t start;
  std::size_t length;
  std::string name;
};

// The leftmost one that starts at or after the offset.
std::optional<variable_reference> find_reference(std::string const& text, std::size_t offset);

}  // namespace plugin::script
