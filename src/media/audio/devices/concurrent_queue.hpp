// A bounded first-in, first-out queue of audio blocks between two threads. It owns the blocks that it holds,
// and neither side waits for room or for a block.

#pragma once

#include <oneapi/tbb/concurrent_queue.h>

#include <memory>

#include "platform/media/audio/audio_data_buffer.hpp"

namespace multimedia::audiodevice {

using common::avbuffer::AudioDataBuffer;
using Block = std::unique_ptr<AudioDataBuffer>;

class ConcurrentQueue {
 public:
  ~ConcurrentQueue() { clear(); }

  // Takes the oldest block, if there is one.
  bool read(Block& block) {
    AudioDataBuffer* oldest = nullptr;
    if (!blocks_.try_pop(oldest)) return false;
    block.reset(oldest);
    return true;
  }

  // Takes the block over if there is room; otherwise it stays the caller's.
  bool write(Block& block) {
    if (!blocks_.try_push(block.get())) return false;
    static_cast<void>(block.release());  // the queue owns it now
    return true;
  }

  bool isEmpty() const { return blocks_.empty(); }

  // In blocks. It may be set only while no other thread uses the queue.
  void setCapacity(std::size_t capacity) { blocks_.set_capacity(static_cast<std::ptrdiff_t>(capacity)); }
  std::size_t getCapacity() const { return static_cast<std::size_t>(blocks_.capacity()); }

  void clear() {
    for (Block block; read(block);) block.reset();
  }

 private:
  // The sanitizers cannot see into TBB's own allocator.
  tbb::concurrent_bounded_queue<AudioDataBuffer*, std::allocator<AudioDataBuffer*>> blocks_;
};

}  // namespace multimedia::audiodevice
