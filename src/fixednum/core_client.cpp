/*
 * Passes each fatal diagnostic of the fixed-point core on as an exception; the callback that could
 * hold one throws at once too.
 */
#include "fixednum/core_client.hpp"

#include "platform/engine/report.hpp"

VCOSNumberFxpCoreClientInterface VCOSNumberFxpCoreClientInterface::mInstance;

void VCOSNumberFxpCoreClientInterface::receiveFatalError_HoldOrThrow(tssvDiagnosticImpl*& diagnostic) {
  receiveFatalErrorAlwaysThrow(diagnostic);
}

void VCOSNumberFxpCoreClientInterface::receiveFatalErrorAlwaysThrow(tssvDiagnosticImpl*& diagnostic) {
  tssvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
}
