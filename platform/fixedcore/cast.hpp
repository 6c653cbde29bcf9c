// A conversion target: a data type with a rounding and an overflow mode. Calling it converts a number.

#pragma once

#include "platform/fixedcore/number.hpp"

namespace FXPCORE {

class VX_EXPORT Cast {
 public:
  Cast(fxpDataTypeProp const&, FxpCoreClientInterface&, fxpModeRounding_tag, fxpModeOverflow_tag);

  Number operator()(Number const& source) const { return {source, type_, rounding_, overflow_}; }

  bool isSigned() const { return type_.isSigned; }
  int getWordLength() const { return type_.wordLength; }
  int getFractionLength() const { return -type_.fixedExponent; }
  fxpModeRounding_tag getRoundMode() const { return rounding_; }
  fxpModeOverflow_tag getOverflowMode() const { return overflow_; }

  // A value out of range is an error, and changes nothing.
  void setIsSigned(bool isSigned) { type_.isSigned = isSigned; }
  void setWordLength(int wordLength);
  void setFractionLength(int fractionLength);
  void setRoundMode(fxpModeRounding_tag rounding) { *this = {type_, *client_, rounding, overflow_}; }
  void setOverflowMode(fxpModeOverflow_tag overflow) { *this = {type_, *client_, rounding_, overflow}; }

 private:
  fxpDataTypeProp type_;
  FxpCoreClientInterface* client_;
  fxpModeRounding_tag rounding_;
  fxpModeOverflow_tag overflow_;
};

}  // namespace FXPCORE
