// Qt asks for the user's runtime folder even when it draws off the screen. Where XDG_RUNTIME_DIR names none
// of the user's own (unset, empty, another user's as after su, or open to others), it warns and makes one
// among the temporary files, which it leaves behind. A program without a desktop session gives it a private
// folder of its own first.

#pragma once

#include "platform/foundation/export.hpp"

namespace sg {

// Whether XDG_RUNTIME_DIR names a folder of the running user's that only the user may enter.
VX_EXPORT bool hasPrivateRuntimeFolder();

}  // namespace sg
