// The converter library that audiofileext keeps loaded. This host has no converter stage, so it makes none.

#include "platform/foundation/export.hpp"

extern "C" VX_EXPORT void* createConverter() { return nullptr; }
