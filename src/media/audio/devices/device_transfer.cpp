// What runs on the client's thread: cutting calls of any length into blocks, and waiting for the queues.

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/audio/devices/client_columns.hpp"
#include "media/audio/devices/device.hpp"
#include "media/audio/devices/error_text.hpp"

using namespace multimedia::audiodevice;

namespace {

constexpr std::chrono::seconds kQueueTimeout(5);

template <class Attempt>
bool retryUntilTimeout(Attempt attempt) {
  auto const deadline = std::chrono::steady_clock::now() + kQueueTimeout;
  while (!attempt()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Null after a time-out.
Block awaitBlock(ConcurrentQueue& queue) {
  Block block;
  retryUntilTimeout([&] { return queue.read(block); });
  return block;
}

// After a time-out the block is lost.
bool enqueue(ConcurrentQueue& queue, Block block) {
  return retryUntilTimeout([&] { return queue.write(block); });
}

void readStaged(LinearInterleavedBuffer& staging, ClientColumns<std::byte>& columns) {
  std::size_t const count = std::min(staging.getNumSamplesRemaining(), columns.framesLeft());
  columns.fillFrom(staging.getCurrentAccessLocation(), count);
  staging.updateCurrentAccessLocation(count);
}

void writeStaged(LinearInterleavedBuffer& staging, ClientColumns<std::byte const>& columns) {
  std::size_t const count = std::min(staging.getNumSamplesRemaining(), columns.framesLeft());
  columns.emptyInto(staging.getCurrentAccessLocation(), count);
  staging.updateCurrentAccessLocation(count);
}

// Keeps a mark set for as long as it lives.
class ScopedMark {
 public:
  explicit ScopedMark(std::atomic<bool>& mark) : mark_(mark) { mark_ = true; }
  ~ScopedMark() { mark_ = false; }
  ScopedMark(ScopedMark const&) = delete;
  ScopedMark& operator=(ScopedMark const&) = delete;

 private:
  std::atomic<bool>& mark_;
};

}  // namespace

bool AudioDevice::canTransfer(char* err, iotype direction, AudioDataType clientType) const {
  if (!params_[direction].configured) {
    PaError const wrongDirection =
        direction == Input ? paCanNotReadFromAnOutputOnlyStream : paCanNotWriteToAnInputOnlyStream;
    writePortAudioError(err, stream_ ? wrongDirection : paBadStreamPtr);
  } else if (!isAudioDataType(clientType)) {
    writePortAudioError(err, paSampleFormatNotSupported);
  } else {
    return true;
  }
  return false;
}

int AudioDevice::clientRead(char* err, void* destination, AudioDataType clientType, int frames,
                            int* overruns) {
  AudioStreamParams& capture = params_[Input];
  if (overruns) *overruns = capture.droppedFrames.exchange(0);
  if (!canTransfer(err, Input, clientType) || !ensureRunning(err)) return 0;

  ClientColumns columns(capture, static_cast<std::byte*>(destination), clientType, std::max(frames, 0));
  while (columns.framesLeft() > 0) {
    if (capture.staging.isBufferEmpty()) {
      Block const block = awaitBlock(capture.queue);
      if (!block) break;
      if (block->getTotalSamples() == columns.framesLeft()) {
        columns.fillFrom(block->getData(), block->getTotalSamples());
        break;
      }
      capture.staging.fillBuffer(block->getData(), block->getSizeInBytes());
    }
    readStaged(capture.staging, columns);
  }
  return columns.framesDone();
}

int AudioDevice::clientWrite(char* err, void const* source, AudioDataType clientType, int frames,
                             int* underruns) {
  AudioStreamParams& playback = params_[Output];
  if (underruns) *underruns = playback.droppedFrames.exchange(0);
  if (!canTransfer(err, Output, clientType)) return 0;

  ClientColumns columns(playback, static_cast<std::byte const*>(source), clientType, std::max(frames, 0));
  LinearInterleavedBuffer& staging = playback.staging;
  std::size_t const blockFrames = playback.framesPerBuffer;

  if (!staging.isBufferEmpty()) {
    writeStaged(staging, columns);
    if (!staging.isEndOfBuffer()) return columns.framesDone();
    if (!enqueue(playback.queue, playback.copyBlock(staging.getRawBuffer(), blockFrames))) return 0;
  }

  while (columns.framesLeft() >= blockFrames) {
    int const accepted = columns.framesDone();
    Block block = playback.makeBlock(blockFrames);
    columns.emptyInto(block->getData(), blockFrames);
    if (!enqueue(playback.queue, std::move(block)) || !ensureRunning(err)) return accepted;
  }

  if (columns.framesLeft() > 0) {
    writeStaged(staging, columns);
    ensureRunning(err);  // The frames are staged, and so accepted, even if this fails.
  }
  return columns.framesDone();
}

int AudioDevice::drainOutput() {
  queueStagedOutput();
  ScopedMark const draining(draining_);
  while (isPlaying()) letClientWait();
  return 0;
}

// Pads a partly written block with silence and queues it. If the wait for room is interrupted, it stays
// staged.
void AudioDevice::queueStagedOutput() {
  AudioStreamParams& playback = params_[Output];
  LinearInterleavedBuffer& staging = playback.staging;
  while (!staging.isBufferEmpty() && isPlaying()) {
    playback.silence(staging.getCurrentAccessLocation(), staging.getNumSamplesRemaining());
    if (Block block = playback.copyBlock(staging.getRawBuffer(), staging.getTotalSamples());
        playback.queue.write(block)) {
      staging.reset();
    } else {
      letClientWait();
    }
  }
}

bool AudioDevice::isPlaying() const { return params_[Output].configured && Pa_IsStreamActive(stream_) == 1; }

void AudioDevice::letClientWait() {
  if (client_) {
    client_->drainWait();
  } else {
    std::this_thread::yield();
  }
}
