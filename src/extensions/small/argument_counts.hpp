// The small extension functions' tests of how many arguments they were called with.

#pragma once

#include "foundation/errors/raise.hpp"
#include "platform/catalogs/vexormsgs/legacy_two_part.hpp"

namespace arguments {

inline void checkInputCount(int count, int least, int most) {
  if (count < least) qxErrMsgId(Vexor::legacy_two_part::minrhs());
  if (count > most) qxErrMsgId(Vexor::legacy_two_part::maxrhs());
}

inline void checkOutputCount(int count, int most) {
  if (count > most) qxErrMsgId(Vexor::legacy_two_part::maxlhs());
}

}  // namespace arguments
