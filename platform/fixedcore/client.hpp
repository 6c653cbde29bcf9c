// The client of the fixed-point core: it hears of numeric events, takes errors, and sets the longest word.
//
// Every number and cast refers to one, which must outlive its last use; destroying a number is no use. An
// event is reported once for a whole operation, after the result is complete. The core computes exactly, so
// the hardware and the net-slope options change no result.

#pragma once

#include "platform/fixedcore/data_type.hpp"
#include "platform/foundation/export.hpp"

struct tssvDiagnosticImpl;

enum ProdHWDeviceType : int { PROD_HW_MICROPROCESSOR = 0, PROD_HW_UNCONSTRAINED = 1 };
enum FxpHardwareRounding : int { FXP_HW_ROUND_UNDEFINED = 0, FXP_HW_ROUND_ZERO, FXP_HW_ROUND_FLOOR };
enum FxpNetSlopeCorrection : int { FXP_NET_SLOPE_MULTIPLY = 0, FXP_NET_SLOPE_DIVIDE };

struct fxpProdHardware {
  ProdHWDeviceType deviceType;
  FxpHardwareRounding rounding;
};

class VX_EXPORT FxpCoreClientInterface {
 public:
  virtual ~FxpCoreClientInterface();

  virtual char const* getClassName() const { return "FxpCoreClientInterface"; }
  // A null client is told of no events.
  virtual bool isNullClient() { return false; }

  virtual void handleOverflowWrap() = 0;
  virtual void handleSaturationToMin() = 0;
  virtual void handleSaturationToMax() = 0;
  // A value other than zero was rounded to a stored zero.
  virtual void handleUnderflow() = 0;
  virtual void handleDivisionByZero() = 0;
  // A scaled double got a value that its fixed-point twin could not hold.
  virtual void handleScaledDoublePotentialOverflow() = 0;
  virtual void handleScaledDoublePotentialUnderflow() {}
  virtual void reportNetScalingDiagnostic(unsigned long long const*, fxpDataTypeProp const&, double, bool) {}

  virtual fxpProdHardware const* getProductionHardware() const = 0;
  virtual FxpNetSlopeCorrection getNetSlopeCorrectionMethod() const { return FXP_NET_SLOPE_MULTIPLY; }
  virtual bool getSupportStrictSingle() const { return false; }
  virtual bool getUseFloatMulNetSlope() const { return false; }

  // Called before each check of a word length.
  virtual void initMaxSupportedWordLength() {}

  // These three take the diagnostic over. An error that the client holds is asked back at once and handed to
  // receiveFatalErrorAlwaysThrow, since no operation can go on after one.
  virtual void receiveFatalError_HoldOrThrow(tssvDiagnosticImpl*& diagnostic) = 0;
  virtual void receiveFatalErrorAlwaysThrow(tssvDiagnosticImpl*& diagnostic) = 0;
  virtual void receiveDiagnosticError(tssvDiagnosticImpl*& diagnostic);
  // The held error, which passes to the caller, or null.
  virtual tssvDiagnosticImpl* releaseFatalError() { return nullptr; }

  // The caller owns the copy.
  virtual FxpCoreClientInterface* clone() = 0;

  int getMaxSupportedWordLength() const { return maxSupportedWordLength_; }

 protected:
  bool flag_ = false;  // for subclasses; the core does not read it
  int maxSupportedWordLength_ = 128;
};
