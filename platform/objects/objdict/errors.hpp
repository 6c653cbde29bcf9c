// The errors of the older object system. Internal to the library.

#pragma once

#include <string>

#include "platform/foundation/exceptions.hpp"

namespace objdict {

[[noreturn]] inline void raise(std::string const& key, std::string const& text) {
  throw fl::except::HostError("Vexor:objdict:" + key, text);
}

inline std::string inQuotes(std::string_view name) { return '\'' + std::string(name) + '\''; }

}  // namespace objdict
