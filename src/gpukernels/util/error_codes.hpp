// What getErrorFlag answers.

#pragma once

namespace gpucommon::PtxError {

enum ErrorCode : int {
  NeverArmed = 0,
  NoError = 1000,
  SubscriptNotPositiveInteger = 1001,
  SubscriptExceedsOutput = 1002,
  NegativeBaseToFractionalPower = 1026,  // reserved: no operation arms a flag for it
  NaNToLogical = 1039,
  IndexOutOfRange = 1049,
  FlagUnavailable = 1055,  // the flag could not be read, or the last call could not be carried out
};

}  // namespace gpucommon::PtxError
