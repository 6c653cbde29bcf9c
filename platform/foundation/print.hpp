#pragma once

#include <cstdarg>

#include "platform/foundation/export.hpp"

// Prints on the console's output stream (see console.hpp), and answers the number of bytes.
[[gnu::format(printf, 1, 2)]] VX_EXPORT int utPrintf(char const* pattern, ...);
[[gnu::format(printf, 1, 0)]] VX_EXPORT int utVprintf(char const* pattern, std::va_list arguments);
