// Silence in the sample types that a stream can have.

#pragma once

#include <cstring>

#include "platform/media/audio/audio_data_type.hpp"

namespace multimedia::audiodevice::utils {

// Silences interleaved frames, starting `offset` samples into the buffer.
inline void zeroFill(void* buffer, AudioDataType type, std::size_t frames, std::size_t channels,
                     std::size_t offset = 0) {
  std::size_t const width = bytesPerSample(type);
  std::memset(static_cast<std::byte*>(buffer) + offset * width, type == AudioDataType::UInt8 ? 0x80 : 0,
              frames * channels * width);
}

}  // namespace multimedia::audiodevice::utils
