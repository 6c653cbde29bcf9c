// One block with a position in it, where the client's thread keeps a block that is partly read or written.
// Reaching the block's end wraps the position to 0 and makes the buffer empty again.

#pragma once

#include <cstring>
#include <memory>

#include "platform/media/audio/audio_data_buffer.hpp"

namespace multimedia::audiodevice {

class LinearInterleavedBuffer {
 public:
  // Must be called before the block is used. If it throws, nothing has changed.
  void init(std::size_t channels, AudioDataType type, std::size_t frames) {
    block_ = std::make_unique<common::avbuffer::AudioDataBuffer>(frames, channels, type);
    reset();
    atEnd_ = false;
  }

  // Copies at most one block to the start, and moves on by as many frames.
  void fillBuffer(void const* bytes, std::size_t length) {
    std::memcpy(block_->getData(), bytes, length);
    updateCurrentAccessLocation(length / block_->getBytesPerFrame());
  }

  void updateCurrentAccessLocation(std::size_t frames) {
    empty_ = false;
    position_ += frames;
    atEnd_ = position_ == getTotalSamples();
    if (atEnd_) reset();
  }

  void reset() {
    position_ = 0;
    empty_ = true;
  }

  std::byte* getCurrentAccessLocation() { return block_->getData() + position_ * block_->getBytesPerFrame(); }
  std::byte const* getRawBuffer() const { return block_->getData(); }

  // Both count frames.
  std::size_t getTotalSamples() const { return block_->getTotalSamples(); }
  std::size_t getNumSamplesRemaining() const { return getTotalSamples() - position_; }

  bool isBufferEmpty() const { return empty_; }
  bool isEndOfBuffer() const { return atEnd_; }

 private:
  std::unique_ptr<common::avbuffer::AudioDataBuffer> block_;
  std::size_t position_ = 0;
  bool empty_ = true;
  bool atEnd_ = false;
};

}  // namespace multimedia::audiodevice
