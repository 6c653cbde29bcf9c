// What runs on PortAudio's thread. Nothing here waits: a block is there, or has room, or its frames are
// dropped.

#include <cstring>

#include "media/audio/devices/device.hpp"

using multimedia::audiodevice::Block;

int AudioDevice::paCallback(void const* input, void* output, unsigned long frameCount,
                            PaStreamCallbackTimeInfo const*, PaStreamCallbackFlags, void* device) {
  return static_cast<AudioDevice*>(device)->runCB(input, output, frameCount);
}

int AudioDevice::runCB(void const* input, void* output, unsigned long frameCount) {
  AudioStreamParams& playback = params_[Output];
  if (output && !playback.configured) {
    playback.silence(output, frameCount);  // The output was removed, but the stream still has it.
  } else if (output) {
    // A drain ends over two callbacks: the one that plays the last block sets drainDone_ below,
    // and the next finds it here, clears it and returns paComplete. The silence is needed because
    // PortAudio still plays this buffer.
    if (drainDone_.exchange(false)) {
      playback.silence(output, frameCount);
      return paComplete;
    }
    playBlock(output, frameCount);
    if (draining_ && playback.queue.isEmpty()) {
      drainDone_ = true;
      return paContinue;
    }
  }
  if (input && params_[Input].configured) captureBlock(input, frameCount);
  return paContinue;
}

void AudioDevice::playBlock(void* output, unsigned long frameCount) {
  AudioStreamParams& playback = params_[Output];
  if (Block block; playback.queue.read(block)) {
    // The size comes from the block, so a queued block must not be longer than frameCount frames.
    std::memcpy(output, block->getData(), block->getSizeInBytes());
  } else {
    playback.silence(output, frameCount);
    countDropped(Output, frameCount);
  }
}

void AudioDevice::captureBlock(void const* input, unsigned long frameCount) {
  AudioStreamParams& capture = params_[Input];
  Block block = capture.copyBlock(input, frameCount);
  // A refused block stays in this variable and is freed on return, so the newest frames are lost
  // and the queued ones kept.
  if (!capture.queue.write(block)) countDropped(Input, frameCount);
}

void AudioDevice::countDropped(iotype direction, unsigned long frameCount) {
  // The client gets the running total, not the increase: two missed blocks of 256 frames are
  // reported as 256, then 512.
  int const total = params_[direction].droppedFrames += static_cast<int>(frameCount);
  if (client_) client_->reportDroppedSamples(direction, total);
}
