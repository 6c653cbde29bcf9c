// One PortAudio device with at most one stream, which has an input, an output or both. interfaces.hpp
// describes the virtual operations.
//
// Two threads meet here. The client's thread converts samples and waits (device_transfer.cpp); PortAudio's
// only copies whole blocks and never waits (device_callback.cpp). They share the queues and the atomics.

#pragma once

#include <portaudio.h>

#include <atomic>
#include <string>
#include <utility>

#include "media/audio/devices/interfaces.hpp"
#include "media/audio/devices/stream_params.hpp"

class VX_EXPORT AudioDevice final : public IAudioDevice {
 public:
  // The information and the client must outlive the device.
  AudioDevice(int index, PaDeviceInfo const* info, IAudioDeviceClient* client = nullptr);

  // Makes this another device, under PortAudio's name for it. Any stream must have been closed.
  void initDevice(int index, PaDeviceInfo const* info, IAudioDeviceClient* client);

  char const* getName() const override { return name_.c_str(); }
  void setName(std::string name) { name_ = std::move(name); }
  int getMaxInputChannels() const override { return info_->maxInputChannels; }
  int getMaxOutputChannels() const override { return info_->maxOutputChannels; }
  int getHostApi() const override;
  int getSampleRate() const override { return leadingDirection().sampleRate; }
  int getBufferSize() const { return leadingDirection().framesPerBuffer; }
  std::vector<int> getChannelMap(iotype direction) const override { return params_[direction].channelMap; }

  void addBlockInfo(char* err, iotype direction, int channels, int sampleRate, AudioDataType type,
                    int framesPerBuffer, int queueSamples) override;
  void addBlockInfo(char* err, iotype direction, int channels, int sampleRate, AudioDataType type,
                    int framesPerBuffer, int queueSamples, std::vector<int> channelMap) override;
  void removeBlockInfo(iotype direction) override;

  int open(char* err) override;
  void close() override;
  int start(char* err) override;
  int stop() override;

  int clientRead(char* err, void* destination, AudioDataType clientType, int frames, int* overruns) override;
  int clientWrite(char* err, void const* source, AudioDataType clientType, int frames,
                  int* underruns) override;
  int drainOutput() override;

  // What PortAudio calls for each block; `device` is the AudioDevice.
  static int paCallback(void const* input, void* output, unsigned long frameCount,
                        PaStreamCallbackTimeInfo const*, PaStreamCallbackFlags, void* device);
  int runCB(void const* input, void* output, unsigned long frameCount);

 private:
  AudioStreamParams const& leadingDirection() const {
    return params_[params_[Input].configured ? Input : Output];
  }
  bool canAdd(char* err, iotype direction, int sampleRate, int framesPerBuffer) const;

  bool canTransfer(char* err, iotype direction, AudioDataType clientType) const;
  bool ensureRunning(char* err) { return running_ || start(err) == paNoError; }
  bool isPlaying() const;
  void letClientWait();
  void queueStagedOutput();

  void playBlock(void* output, unsigned long frameCount);
  void captureBlock(void const* input, unsigned long frameCount);
  void countDropped(iotype direction, unsigned long frameCount);

  PaStream* stream_ = nullptr;
  PaDeviceInfo const* info_ = nullptr;
  std::string name_;
  AudioStreamParams params_[2];          // indexed by iotype
  std::atomic<bool> draining_ = false;   // the client waits for the output to end
  std::atomic<bool> drainDone_ = false;  // the last block is out, and the next callback ends the stream
  IAudioDeviceClient* client_ = nullptr;
  std::atomic<bool> running_ = false;
};
