// The sample types of the multimedia libraries.
//
// Full scale is -1 to 1 for the floating-point types and the whole range for the integers; an unsigned
// integer is silent in the middle of its range. Samples are in the machine's byte order.

#pragma once

#include <cstddef>

enum class AudioDataType : int {
  Double = 0,
  Single = 1,
  Int8 = 2,
  UInt8 = 3,
  Int16 = 4,
  UInt16 = 5,
  Int32 = 6,
  UInt32 = 7,
  Boolean = 8,
  Int24 = 9,  // packed into three bytes
  UInt24 = 10,
};

inline constexpr std::size_t kNumAudioDataTypes = 11;

constexpr bool isAudioDataType(AudioDataType type) {
  return static_cast<std::size_t>(type) < kNumAudioDataTypes;
}

// 0 for a code that is no sample type.
constexpr std::size_t bytesPerSample(AudioDataType type) {
  constexpr std::size_t kWidths[kNumAudioDataTypes] = {8, 4, 1, 1, 2, 2, 4, 4, 1, 3, 3};
  return isAudioDataType(type) ? kWidths[static_cast<std::size_t>(type)] : 0;
}
