// Lets a test watch the movie framework, hold it up or make it fail. No file makes it refuse to hand a movie
// to another thread, so nothing else reaches the code that copes with that.

#pragma once

#include <functional>

#include "platform/foundation/export.hpp"

namespace qtkit {

enum class Operation {
  open,
  release,
  enterThread,
  exitThread,
  attach,
  detach,
  frameImage,
  readPosition,
  move
};

// Called on the thread of each operation, before it. False makes an open, attach, detach or frameImage fail;
// readPosition and move fail by an NSException that the interceptor throws.
using Interceptor = std::function<bool(Operation)>;

// An empty function removes it.
VX_EXPORT void setInterceptor(Interceptor interceptor);

// For the framework itself.
bool mayProceed(Operation operation);

}  // namespace qtkit
