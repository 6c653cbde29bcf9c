// The errors of the class-object system. Only libvcos includes this.

#pragma once

#include <string>
#include <utility>

#include "platform/foundation/exceptions.hpp"

namespace vcos {

[[noreturn]] inline void raise(char const* key, std::string text) {
  throw fl::except::HostError(std::string("Vexor:class:") + key, std::move(text));
}

}  // namespace vcos
