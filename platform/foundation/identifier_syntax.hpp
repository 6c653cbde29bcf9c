// The form of a message identifier's text.

#pragma once

#include <string_view>

#include "platform/foundation/export.hpp"

// Two or more parts joined by ':', each an ASCII letter followed by letters, digits or '_'.
VX_EXPORT bool utIsValidMessageIdentifier(std::string_view text);
