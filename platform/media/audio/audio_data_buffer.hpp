// A block of audio: frames one after another, each with one sample of every channel.

#pragma once

#include <cstddef>
#include <memory>

#include "platform/foundation/export.hpp"
#include "platform/media/audio/audio_data_type.hpp"

namespace multimedia::common::avbuffer {

class VX_EXPORT AudioDataBuffer {
 public:
  // The samples start uninitialised. Throws std::invalid_argument for an unknown type, and std::length_error
  // or std::bad_alloc for a block that is too large.
  AudioDataBuffer(std::size_t frames, std::size_t channels, AudioDataType type);

  std::byte* getData() { return data_.get(); }
  std::byte const* getData() const { return data_.get(); }

  // The number of frames, which is the number of samples of each channel.
  std::size_t getTotalSamples() const { return frames_; }
  std::size_t getNumChannels() const { return channels_; }
  std::size_t getBytesPerFrame() const { return channels_ * bytesPerSample_; }
  std::size_t getSizeInBytes() const { return frames_ * getBytesPerFrame(); }

 private:
  std::size_t frames_;
  std::size_t channels_;
  std::size_t bytesPerSample_;
  std::unique_ptr<std::byte[]> data_;
};

}  // namespace multimedia::common::avbuffer
