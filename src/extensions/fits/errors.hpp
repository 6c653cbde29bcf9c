// The identifiers that the bundle raises, and its two ways of turning down a malformed argument.

#pragma once

#include "catalogs/imgfilemsgs/fits.hpp"
#include "catalogs/imgfilemsgs/validate.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/arrays/array.hpp"

namespace fitsext {

using Messages = Vexor::imagesci::fits;

// For an array whose class, or whose being sparse, does not suit its use.
[[noreturn]] inline void reject_class(qxArray const* array) {
  qxErrMsgId(
      Messages::unhandledClass(std::string(qxIsSparse(array) ? "sparse " : "") + qxGetClassName(array)));
}

// For a number's range and an array's length.
inline void require_in_bounds(bool condition) {
  if (!condition) qxErrMsgId(Vexor::imagesci::validate::argumentOutOfBounds());
}

}  // namespace fitsext
