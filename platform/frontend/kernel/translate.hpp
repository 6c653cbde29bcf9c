// The entry of the kernel, which has Clang read a source and lowers what it found into the IL. No Clang type
// shows here.

#pragma once

#include <string>

#include "platform/frontend/il.hpp"
#include "platform/frontend/messages.hpp"
#include "platform/frontend/options.hpp"

namespace cxxfe::kernel {

struct Source {
  std::string const& fileNameOrText;
  bool isFileName;
};

// Fills an empty `il` as far as the source allows, and appends to `messages`.
VX_EXPORT void translate(Source source, mi::FrontEndOptions const& options, an_il_header& il,
                         mi::MessageList& messages);

}  // namespace cxxfe::kernel
