#pragma once

#include "platform/foundation/export.hpp"

// The simple Unicode lower case of one UTF-16 unit, whatever the locale.
VX_EXPORT char16_t tlu_tolower(char16_t unit);
