// The code generator's assertion handler.

#pragma once

#include "platform/foundation/export.hpp"

// Prints one line on the console's error stream, and returns.
VX_EXPORT void client_assertion_failed(char const* source, int line, char const* message);
