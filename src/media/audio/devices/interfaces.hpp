// libaudioio as its callers see it: a list of the machine's sound devices, and devices that play and capture.
//
// Errors. An operation that can fail takes `err`, a buffer of kAudioErrorBufferSize characters that holds an
// empty string. On failure it writes a text there, cut to fit.
//
// Samples. A client's buffer holds one column for each channel, each as long as the call's frame count.
//
// Threads. The list is not locked, and each device is used by one thread at a time.

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/foundation/export.hpp"
#include "platform/media/audio/audio_data_type.hpp"

inline constexpr std::size_t kAudioErrorBufferSize = 512;

class VX_EXPORT IAudioDevice {
 public:
  enum iotype : int { Input = 0, Output = 1 };

  // Closes the stream. The directions stay configured. A device must be closed before it is destroyed.
  virtual void close() = 0;
  virtual ~IAudioDevice() = default;

  virtual char const* getName() const = 0;
  virtual int getMaxInputChannels() const = 0;
  virtual int getMaxOutputChannels() const = 0;
  // A PaHostApiTypeId, or 0 if it is none of those from 1 to 13.
  virtual int getHostApi() const = 0;
  // That of the input if it is configured, else that of the output.
  virtual int getSampleRate() const = 0;
  // Zero-based; empty if the direction was given no map.
  virtual std::vector<int> getChannelMap(iotype direction) const = 0;

  // Configures a direction and reopens the stream, which drops whatever is queued. The two directions must
  // agree on rate and block size. The queue holds about `queueSamples` frames, and at least two blocks.
  virtual void addBlockInfo(char* err, iotype direction, int channels, int sampleRate, AudioDataType type,
                            int framesPerBuffer, int queueSamples) = 0;
  // The client's column c is the one-based device channel channelMap[c]. A map overrides `channels`.
  virtual void addBlockInfo(char* err, iotype direction, int channels, int sampleRate, AudioDataType type,
                            int framesPerBuffer, int queueSamples, std::vector<int> channelMap) = 0;
  // The other direction streams on. Removing the last one closes the stream.
  virtual void removeBlockInfo(iotype direction) = 0;

  // open, stop and start answer a PortAudio error code, and take a null `err` too.
  virtual int open(char* err) = 0;
  // Discards the queued blocks and the drop counts, but not a block that is partly read or written.
  virtual int stop() = 0;

  // These start the stream if need be, and answer the number of frames moved, which falls short if a block
  // takes 5 s. The last argument, unless null, gets the frames dropped since it was last asked for.
  virtual int clientRead(char* err, void* destination, AudioDataType clientType, int frames,
                         int* overruns) = 0;
  virtual int clientWrite(char* err, void const* source, AudioDataType clientType, int frames,
                          int* underruns) = 0;

  // Waits until PortAudio has taken all that was written, and answers 0. Call stop before streaming again.
  virtual int drainOutput() = 0;
  virtual int start(char* err) = 0;
};

class VX_EXPORT IAudioDeviceClient {
 public:
  virtual ~IAudioDeviceClient() = default;

  // Called over and over while drainOutput waits. An exception from it interrupts the drain.
  virtual void drainWait() = 0;
  // Called on PortAudio's thread with the running count of dropped frames. It must neither wait nor throw.
  virtual void reportDroppedSamples(IAudioDevice::iotype direction, std::int64_t count) = 0;
};

// Devices have the indices 0 to getNumDevices() - 1, and no other may be passed. A `type` is a host API's
// PaHostApiTypeId, which is not its index.
class VX_EXPORT IAudioDeviceList {
 public:
  virtual ~IAudioDeviceList() = default;

  // Negative, a PortAudio error code, if PortAudio could not start.
  virtual int getNumDevices() const = 0;
  // The list keeps this device.
  virtual IAudioDevice* getDevice(int index) = 0;

  // A device index, or -1 if there is none. The type -1 stands for the default host API.
  virtual int defaultInputDeviceID(int type) const = 0;
  virtual int defaultOutputDeviceID(int type) const = 0;

  virtual int getNumAPIs() const = 0;
  // These two answer null if there is no such host API. `type` may be null.
  virtual char const* getAPINameAndID(int apiIndex, int* type) const = 0;
  virtual char const* getAPINameFromID(int type) const = 0;

  // A created device must be given to destroyDevice before the list is deleted.
  virtual IAudioDevice* createDevice(int index) = 0;
  // Ignores null and the devices that the list keeps.
  virtual void destroyDevice(IAudioDevice* device) = 0;
  // The client, which may be null, stays the caller's.
  virtual IAudioDevice* createDeviceWithClient(int index, IAudioDeviceClient* client) = 0;
};

// The process's one list. It is built on first use, and shows the devices that were present then.
extern "C" VX_EXPORT IAudioDeviceList* createIAudioDeviceList();
extern "C" VX_EXPORT void deleteIAudioDeviceList();
