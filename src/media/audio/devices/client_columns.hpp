// A cursor over the client's buffer of one read or write. Each transfer converts the next frames between the
// buffer's columns and interleaved frames in the format of a stream's direction.

#pragma once

#include <cstddef>
#include <type_traits>

#include "media/audio/devices/stream_params.hpp"
#include "platform/media/audio/audio_copy.hpp"

namespace multimedia::audiodevice {

// Byte is const for a buffer that is played, and not for one that is captured into.
template <class Byte>
class ClientColumns {
 public:
  ClientColumns(AudioStreamParams const& stream, Byte* buffer, AudioDataType type, std::size_t frames)
      : stream_(stream), buffer_(buffer), type_(type), frames_(frames) {}

  int framesDone() const { return static_cast<int>(done_); }
  std::size_t framesLeft() const { return frames_ - done_; }

  void fillFrom(void const* interleaved, std::size_t count) {
    convert(interleaved, stream_.type, advance(count), type_, count);
  }

  void emptyInto(void* interleaved, std::size_t count) {
    convert(advance(count), type_, interleaved, stream_.type, count);
  }

 private:
  static constexpr bool kToClient = !std::is_const_v<Byte>;

  // Answers where the first column stood before.
  Byte* advance(std::size_t count) {
    Byte* const position = buffer_ + done_ * bytesPerSample(type_);
    done_ += count;
    return position;
  }

  // However few frames are moved, the columns lie the whole call's frame count apart.
  void convert(void const* source, AudioDataType from, void* destination, AudioDataType to,
               std::size_t count) const {
    std::size_t const channels = stream_.channels;
    std::size_t const columns = stream_.channelMap.size();
    if (stream_.channelMap.empty()) {
      MM_GetAudioTransposeCopyFcn(from, to, kToClient)(source, destination, count, channels, frames_);
    } else {
      MM_GetAudioConvertCopyWithMapFcn(from, to, kToClient)(
          source, destination, frames_, count, kToClient ? channels : columns, kToClient ? columns : channels,
          stream_.channelMap.data());
    }
  }

  AudioStreamParams const& stream_;
  Byte* buffer_;
  AudioDataType type_;
  std::size_t frames_;
  std::size_t done_ = 0;
};

}  // namespace multimedia::audiodevice
