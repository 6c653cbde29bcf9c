#include "platform/arrays/errors.hpp"

#include <mutex>
#include <utility>

#include "platform/foundation/console.hpp"
#include "platform/foundation/message_texts.hpp"

namespace {

using fl::except::HostError;

thread_local bool errorEntryReturns = false;

std::mutex warningMutex;

// Never destroyed: static destructors of other libraries may still warn.
matrix::WarningSink& warningSink() {
  static auto* const sink = new matrix::WarningSink;
  return *sink;
}

matrix::WarningSink currentWarningSink() {
  std::lock_guard const lock(warningMutex);
  return warningSink();
}

}  // namespace

void qxErrMsg(int number) {
  switch (number) {
    case qxERR_TOO_MANY_INPUTS:
      throw HostError("Vexor:maxrhs", "The function does not take this many inputs.");
    case qxERR_TOO_FEW_INPUTS: throw HostError("Vexor:minrhs", "The function needs more inputs.");
    case qxERR_TOO_MANY_OUTPUTS:
      throw HostError("Vexor:maxlhs", "The function does not give this many outputs.");
    case qxERR_NOT_CHAR_ROW: throw HostError("Vexor:mustBeCharRow", "The input must be a row of characters.");
    case qxERR_INDEX_TOO_LARGE: throw HostError("Vexor:indexTooLarge", "An index does not fit into 32 bits.");
    default: throw HostError("Vexor:unknownError", "Error number " + std::to_string(number) + ".");
  }
}

void qxWarningMsgId(resource_core::BaseMsgID const& id) {
  if (auto const sink = currentWarningSink()) {
    sink(id);
  } else {
    services::io::VXStream::VXErr().write(u"Warning: " + resource_core::messageText(id) + u'\n');
  }
}

namespace matrix {

WarningSink setWarningSink(WarningSink sink) {
  std::lock_guard const lock(warningMutex);
  return std::exchange(warningSink(), std::move(sink));
}

void detail::do_legacy_qx_error(fl::except::IUserException const& error) {
  if (!errorEntryReturns) error.rethrow();
}

void detail::set_error_entry_returns(bool returns) { errorEntryReturns = returns; }

}  // namespace matrix
