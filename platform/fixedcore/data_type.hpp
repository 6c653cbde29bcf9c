// The data type of a number, and the modes that say how a value is brought into it.

#pragma once

enum fxpDataTypeMode : int {
  FXP_DT_FIXED = 0,
  FXP_DT_SCALED_DOUBLE,  // scaled like a fixed-point number, but stored as a double and never rounded
  FXP_DT_DOUBLE,
  FXP_DT_SINGLE,
  FXP_DT_BOOLEAN,
};

// value = slopeAdjustmentFactor * 2^fixedExponent * stored integer + bias
struct fxpDataTypeProp {
  int mode = FXP_DT_FIXED;
  int isSigned = 1;
  int wordLength = 16;
  int fixedExponent = -15;  // the negated fraction length
  double slopeAdjustmentFactor = 1.0;
  double bias = 0.0;
  int reserved = 0;

  friend bool operator==(fxpDataTypeProp const& a, fxpDataTypeProp const& b) {
    return a.mode == b.mode && a.isSigned == b.isSigned && a.wordLength == b.wordLength &&
           a.fixedExponent == b.fixedExponent && a.slopeAdjustmentFactor == b.slopeAdjustmentFactor &&
           a.bias == b.bias;
  }
};

enum fxpModeRounding_tag : int {
  FXP_ROUND_ZERO = 0,
  FXP_ROUND_NEAREST,  // ties toward +infinity
  FXP_ROUND_CEILING,
  FXP_ROUND_FLOOR,
  FXP_ROUND_SIMPLEST,    // the same as floor
  FXP_ROUND_ROUND,       // ties away from zero
  FXP_ROUND_CONVERGENT,  // ties to even
};

enum fxpModeOverflow_tag : int { FXP_OVERFLOW_WRAP = 0, FXP_OVERFLOW_SATURATE };
