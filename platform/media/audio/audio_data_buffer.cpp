/*
 * Checks the type and size of an audio block before allocating it.
 */
#include "platform/media/audio/audio_data_buffer.hpp"

#include <cstdint>
#include <stdexcept>

namespace multimedia::common::avbuffer {

AudioDataBuffer::AudioDataBuffer(std::size_t frames, std::size_t channels, AudioDataType type)
    : frames_(frames), channels_(channels), bytesPerSample_(bytesPerSample(type)) {
  if (!isAudioDataType(type)) throw std::invalid_argument("The audio sample type is unknown.");
  // Dividing avoids an overflowing product. The type check must come first, since an unknown type
  // has width 0 and would divide by zero.
  if (channels != 0 && frames > PTRDIFF_MAX / bytesPerSample_ / channels) {
    throw std::length_error("The audio block is too large.");
  }
  data_ = std::make_unique_for_overwrite<std::byte[]>(getSizeInBytes());
}

}  // namespace multimedia::common::avbuffer
