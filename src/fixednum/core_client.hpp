// The one client of the fixed-point core that all of the module's numbers and casts share. Numeric events
// pass in silence, errors are thrown at once, and words may have up to 65535 bits.

#pragma once

#include "platform/fixedcore/client.hpp"

class VX_EXPORT VCOSNumberFxpCoreClientInterface final : public FxpCoreClientInterface {
 public:
  static constexpr int kLongestWord = 65535;

  // No number may be worked on once the process has begun to exit.
  static VCOSNumberFxpCoreClientInterface mInstance;

  void handleOverflowWrap() override {}
  void handleSaturationToMin() override {}
  void handleSaturationToMax() override {}
  void handleUnderflow() override {}
  void handleDivisionByZero() override {}
  void handleScaledDoublePotentialOverflow() override {}
  fxpProdHardware const* getProductionHardware() const override { return &hardware_; }
  void initMaxSupportedWordLength() override { maxSupportedWordLength_ = kLongestWord; }
  void receiveFatalError_HoldOrThrow(tssvDiagnosticImpl*& diagnostic) override;
  void receiveFatalErrorAlwaysThrow(tssvDiagnosticImpl*& diagnostic) override;
  FxpCoreClientInterface* clone() override { return new VCOSNumberFxpCoreClientInterface(*this); }

 private:
  fxpProdHardware hardware_ = {PROD_HW_UNCONSTRAINED, FXP_HW_ROUND_UNDEFINED};
};
