// The error entry of Phylax, the systems-biology product.

#pragma once

#include "platform/foundation/export.hpp"

// Throws a host error with this identifier and this finished text.
[[noreturn]] VX_EXPORT void phylx_error(char const* identifier, char const* text);
