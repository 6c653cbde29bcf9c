// The names under which a user picks the members of an enumeration.

#pragma once

#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <optional>
#include <string>

namespace irdebug::debug {

// The names of the codes 0, 1, 2 and so on.
template <class Code, std::size_t kCount>
struct Choices {
  std::array<char const*, kCount> names;

  // An unknown code has the first name.
  std::string nameOf(Code code) const {
    auto const index = static_cast<std::size_t>(code);
    return names[index < kCount ? index : 0];
  }

  // The text must be a whole name, in any letter case.
  std::optional<Code> find(std::string const& text) const {
    for (std::size_t i = 0; i < kCount; ++i) {
      if (boost::algorithm::equals(text, names[i], boost::algorithm::is_iequal()))
        return static_cast<Code>(i);
    }
    return std::nullopt;
  }
};

}  // namespace irdebug::debug
