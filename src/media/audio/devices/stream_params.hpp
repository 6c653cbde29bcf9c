// One direction of a device's stream: its format, and the blocks that are on their way.
//
// PortAudio's callback reads the format, so `open` may be called only while the stream is stopped. `close`
// may be called at any time; it leaves the format as it is, because the stream may run on.

#pragma once

#include <portaudio.h>

#include <atomic>
#include <vector>

#include "media/audio/devices/concurrent_queue.hpp"
#include "media/audio/devices/linear_interleaved_buffer.hpp"
#include "platform/foundation/export.hpp"

struct VX_EXPORT AudioStreamParams {
  using Block = multimedia::audiodevice::Block;

  // Whether a stream can have this format. If not, `err` says why.
  static bool accepts(char* err, AudioDataType type, int channels, int framesPerBuffer);

  // Configures the direction, or writes `err` and keeps the old format. The map is zero-based.
  void open(char* err, int sampleRate, AudioDataType type, int channels, int framesPerBuffer,
            int queueSamples, double latency, std::vector<int> const& channelMap);
  void close();

  // Null unless the direction is configured.
  PaStreamParameters const* getStreamParams() const { return configured ? &parameters : nullptr; }

  // Blocks and silence in the direction's format.
  Block makeBlock(std::size_t frames) const;
  Block copyBlock(void const* samples, std::size_t frames) const;
  void silence(void* samples, std::size_t frames) const;

  PaStreamParameters parameters{};
  int sampleRate = 0;
  int channels = 0;
  AudioDataType type{};  // of the samples in the blocks and in the stream
  std::vector<int> channelMap;
  int framesPerBuffer = 0;
  std::atomic<int> droppedFrames = 0;
  multimedia::audiodevice::LinearInterleavedBuffer staging;  // for the client's thread only
  multimedia::audiodevice::ConcurrentQueue queue;
  std::atomic<bool> configured = false;
};
