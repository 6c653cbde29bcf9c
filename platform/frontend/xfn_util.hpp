// The front end's options and messages as host arrays. docs/cfront.md lists the fields.

#pragma once

#include <memory>

#include "platform/arrays/array.hpp"
#include "platform/frontend/messages.hpp"
#include "platform/frontend/options.hpp"

namespace cgfe::frontend {

struct VX_EXPORT FrontEndXfnUtil {
  // Null, an empty struct array and an empty field give the defaults. A field that is no option, or whose
  // value does not suit it, is the host error "cxxfe:invalidOption".
  static std::unique_ptr<cxxfe::mi::FrontEndOptions> qxArray2FrontEndOptions(qxArray const* options);
};

}  // namespace cgfe::frontend

namespace cxxfe::mi {

struct VX_EXPORT FrontEndXfnUtil {
  // An N-by-1 struct array.
  static qxArray* msgList2QxArray(MessageList const& messages, bool includeRemarks);
};

}  // namespace cxxfe::mi
