// Raises a message identifier as an error of the host. Warnings go through qxWarningMsgId, which this header
// also brings.

#pragma once

#include "foundation/errors/exception.hpp"
#include "platform/arrays/errors.hpp"

template <class Id>
[[noreturn]] void qxErrMsgId(Id const& id) {
  fl::except::Exception<Id, std::exception, void> const error(id);
  matrix::detail::do_legacy_qx_error(error);
  throw error;  // The host's entry is not meant to return, and our callers rely on never continuing.
}
