#pragma once

#include "platform/foundation/export.hpp"

// Prints on the console's output stream (see console.hpp), and answers the number of bytes.
[[gnu::format(printf, 1, 2)]] VX_EXPORT int utPrintf(char const* pattern, ...);
