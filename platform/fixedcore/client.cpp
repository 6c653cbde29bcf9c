/*
 * Raises errors through a client and checks types and modes before they are used. The checks end
 * in fail, which lets the client react first and throws by itself if the client returns.
 */
#include <cmath>

#include "platform/engine/report.hpp"
#include "platform/fixedcore/checks.hpp"

FxpCoreClientInterface::~FxpCoreClientInterface() = default;

void FxpCoreClientInterface::receiveDiagnosticError(tssvDiagnosticImpl*& diagnostic) {
  tssvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
}

namespace FXPCORE {

void fail(FxpCoreClientInterface& client, resource_core::BaseMsgID const& id) {
  tssvDiagnosticImpl* diagnostic = tssvCreateDiagnosticFromMessageID(id);
  client.receiveFatalError_HoldOrThrow(diagnostic);
  // A client that held the error gets it back to throw; one that did neither leads to the throw
  // below, so fail does not return.
  if (tssvDiagnosticImpl* held = client.releaseFatalError()) client.receiveFatalErrorAlwaysThrow(held);
  tssv::throwError(id);
}

fxpDataTypeProp checkedType(fxpDataTypeProp type, FxpCoreClientInterface& client) {
  if (type.mode < FXP_DT_FIXED || type.mode > FXP_DT_BOOLEAN) fail(client, Error::InvalidMode());
  // These modes fix sign, word length and scaling, so whatever the caller put there is dropped and
  // equal types compare equal.
  if (type.mode == FXP_DT_DOUBLE) return {FXP_DT_DOUBLE, 1, 64, 0};
  if (type.mode == FXP_DT_SINGLE) return {FXP_DT_SINGLE, 1, 32, 0};
  if (type.mode == FXP_DT_BOOLEAN) return {FXP_DT_BOOLEAN, 0, 1, 0};

  client.initMaxSupportedWordLength();
  int const longest = client.getMaxSupportedWordLength();
  if (type.wordLength < 1 || type.wordLength > longest) fail(client, Error::InvalidWordLength(longest));
  double const slope = type.slopeAdjustmentFactor;
  // The finite test also catches a NaN, which would pass slope <= 0.
  if (!std::isfinite(slope) || slope <= 0 || !std::isfinite(type.bias)) fail(client, Error::InvalidScaling());
  type.isSigned = type.isSigned != 0;
  return type;
}

void checkModes(fxpModeRounding_tag rounding, fxpModeOverflow_tag overflow, FxpCoreClientInterface& client) {
  if (rounding < FXP_ROUND_ZERO || rounding > FXP_ROUND_CONVERGENT || overflow < FXP_OVERFLOW_WRAP ||
      overflow > FXP_OVERFLOW_SATURATE)
    fail(client, Error::InvalidMode());
}

}  // namespace FXPCORE
