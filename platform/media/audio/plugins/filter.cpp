// The filter library that audiofileext keeps loaded. This host has no filter stage, so it makes none.

#include "platform/foundation/export.hpp"

extern "C" VX_EXPORT void* createFilter() { return nullptr; }
