// Raising the core's errors through a client. Only libfixedcore includes this.

#pragma once

#include "platform/catalogs/fixedcoremsgs/number.hpp"
#include "platform/fixedcore/client.hpp"

namespace FXPCORE {

using Error = FixedPointCore::number;

[[noreturn]] void fail(FxpCoreClientInterface& client, resource_core::BaseMsgID const& id);

// The type in its normal form, or an error.
fxpDataTypeProp checkedType(fxpDataTypeProp type, FxpCoreClientInterface& client);
void checkModes(fxpModeRounding_tag rounding, fxpModeOverflow_tag overflow, FxpCoreClientInterface& client);

}  // namespace FXPCORE
