#include "media/audio/devices/stream_params.hpp"

#include <algorithm>
#include <cstring>
#include <exception>

#include "media/audio/devices/error_text.hpp"
#include "media/audio/devices/zero_fill.hpp"

namespace {

using namespace multimedia::audiodevice;

constexpr PaSampleFormat kNoFormat = 0;

// PortAudio has no stream of doubles, so they travel as floats, converted on the client's thread.
AudioDataType streamType(AudioDataType type) {
  return type == AudioDataType::Double ? AudioDataType::Single : type;
}

PaSampleFormat sampleFormat(AudioDataType type) {
  switch (streamType(type)) {
    case AudioDataType::Single: return paFloat32;
    case AudioDataType::UInt8: return paUInt8;
    case AudioDataType::Int16: return paInt16;
    case AudioDataType::Int32: return paInt32;
    case AudioDataType::Int24: return paInt24;
    default: return kNoFormat;
  }
}

std::size_t queueCapacity(int queueSamples, int framesPerBuffer) {
  return static_cast<std::size_t>(std::max(2.0, static_cast<double>(queueSamples) / framesPerBuffer + 0.5));
}

}  // namespace

bool AudioStreamParams::accepts(char* err, AudioDataType type, int channels, int framesPerBuffer) {
  if (sampleFormat(type) == kNoFormat) {
    writeError(err, "Cannot create an audio stream with the specified data type.");
  } else if (channels < 1) {
    writePortAudioError(err, paInvalidChannelCount);
  } else if (framesPerBuffer < 1) {
    writePortAudioError(err, paBufferTooSmall);
  } else {
    return true;
  }
  return false;
}

void AudioStreamParams::open(char* err, int newSampleRate, AudioDataType newType, int newChannels,
                             int newFramesPerBuffer, int queueSamples, double latency,
                             std::vector<int> const& newChannelMap) {
  droppedFrames = 0;
  if (!accepts(err, newType, newChannels, newFramesPerBuffer)) return;

  // What can fail comes first: after a failure the old stream may be started again, and needs the old format.
  try {
    channelMap = newChannelMap;
    queue.setCapacity(queueCapacity(queueSamples, newFramesPerBuffer));
    staging.init(newChannels, streamType(newType), newFramesPerBuffer);
  } catch (std::exception const& error) {
    writeError(err, "Error encountered with queue size set to %d samples: %s", queueSamples, error.what());
    return;
  }
  queue.clear();  // A callback that overlapped `close` may have left a block of the old format.

  sampleRate = newSampleRate;
  channels = newChannels;
  type = streamType(newType);
  framesPerBuffer = newFramesPerBuffer;
  parameters.channelCount = channels;
  parameters.sampleFormat = sampleFormat(type);
  parameters.suggestedLatency = latency;
  configured = true;
}

void AudioStreamParams::close() {
  configured = false;
  queue.clear();
}

Block AudioStreamParams::makeBlock(std::size_t frames) const {
  return std::make_unique<AudioDataBuffer>(frames, channels, type);
}

Block AudioStreamParams::copyBlock(void const* samples, std::size_t frames) const {
  Block block = makeBlock(frames);
  std::memcpy(block->getData(), samples, block->getSizeInBytes());
  return block;
}

void AudioStreamParams::silence(void* samples, std::size_t frames) const {
  utils::zeroFill(samples, type, frames, channels);
}
