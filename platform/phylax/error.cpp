#include "platform/phylax/error.hpp"

#include "platform/foundation/exceptions.hpp"

void phylx_error(char const* identifier, char const* text) { throw fl::except::HostError(identifier, text); }
