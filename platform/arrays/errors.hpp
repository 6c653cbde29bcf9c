// The host's entries for errors and warnings. An error is always a C++ exception that can be caught as
// fl::except::IUserException, so the stack unwinds. qxErrMsgId is in foundation/errors/raise.hpp.

#pragma once

#include <functional>

#include "platform/foundation/exceptions.hpp"

// The numbers of the host's predefined errors, with their identifiers.
enum qxErrorNumber : int {
  qxERR_TOO_MANY_INPUTS = 1,   // "Vexor:maxrhs"; also stands for any wrong count of inputs
  qxERR_TOO_FEW_INPUTS = 2,    // "Vexor:minrhs"
  qxERR_TOO_MANY_OUTPUTS = 3,  // "Vexor:maxlhs"
  qxERR_NOT_CHAR_ROW = 16,     // "Vexor:mustBeCharRow"
  qxERR_INDEX_TOO_LARGE = 39,  // "Vexor:indexTooLarge"
};

[[noreturn]] VX_EXPORT void qxErrMsg(int number);

// Delivers the warning to the warning sink and returns.
VX_EXPORT void qxWarningMsgId(resource_core::BaseMsgID const& id);

namespace matrix {

using WarningSink = std::function<void(resource_core::BaseMsgID const&)>;

// Answers the sink that it replaces. With an empty sink, as at first, warnings are printed on the console's
// error stream.
VX_EXPORT WarningSink setWarningSink(WarningSink sink);

namespace detail {

// Throws a copy of the error, of its exact class.
VX_EXPORT void do_legacy_qx_error(fl::except::IUserException const& error);

// For tests of code that guards against it: makes do_legacy_qx_error return on this thread.
VX_EXPORT void set_error_entry_returns(bool returns);

[[noreturn]] inline void error_maxlhs() { qxErrMsg(qxERR_TOO_MANY_OUTPUTS); }
[[noreturn]] inline void error_maxrhs() { qxErrMsg(qxERR_TOO_MANY_INPUTS); }
[[noreturn]] inline void error_minrhs() { qxErrMsg(qxERR_TOO_FEW_INPUTS); }

}  // namespace detail
}  // namespace matrix
