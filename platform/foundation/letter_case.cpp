#include "platform/foundation/letter_case.hpp"

#include <unicode/uchar.h>

char16_t tlu_tolower(char16_t unit) { return static_cast<char16_t>(u_tolower(unit)); }
