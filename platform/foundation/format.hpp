// printf formatting into a string.

#pragma once

#include <cstdarg>
#include <string>

#include "platform/foundation/export.hpp"

namespace fl {

[[gnu::format(printf, 1, 2)]] VX_EXPORT std::string format(char const* pattern, ...);
[[gnu::format(printf, 1, 0)]] VX_EXPORT std::string vformat(char const* pattern, std::va_list arguments);

}  // namespace fl
