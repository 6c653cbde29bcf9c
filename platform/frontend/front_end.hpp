// Runs the C/C++ front end over one source and shows the result to a handler.
//
// Whatever is wrong with the source, its absence included, becomes a message. Runs share no state.

#pragma once

#include <string>

#include "platform/frontend/messages.hpp"
#include "platform/frontend/options.hpp"

namespace cxxfe::mi {

// `ilHeader` points to an an_il_header (see il.hpp), which lives until invoke() returns. Both are called on
// the caller's thread once the parser is gone, also after errors in the source, and may throw.
class VX_EXPORT FrontEndHandler {
 public:
  virtual ~FrontEndHandler() = default;
  virtual void afterPreprocessing(void const* ilHeader, FrontEndOptions const&, MessageList&) = 0;
  // Not called if the options ask for dependencies only.
  virtual void afterParsing(void const* ilHeader, FrontEndOptions const&, MessageList&) = 0;
};

class VX_EXPORT FrontEnd {
 public:
  static FrontEnd& instance();

  // Appends to `messages`.
  void invoke(FrontEndHandler& handler, std::string const& fileNameOrText, FrontEndOptions const& options,
              MessageList& messages, bool isFileName);

 private:
  FrontEnd() = default;
};

}  // namespace cxxfe::mi
