// A device's identity and configuration, and the life of its stream.

#include "media/audio/devices/device.hpp"

#include <algorithm>

#include "media/audio/devices/error_text.hpp"

using multimedia::audiodevice::writeError;
using multimedia::audiodevice::writePortAudioError;

namespace {

// Makes a one-based map zero-based, and answers how many device channels it spans: 0 if an entry is invalid.
int rebaseChannelMap(std::vector<int>& map) {
  if (std::any_of(map.begin(), map.end(), [](int channel) { return channel < 1; })) return 0;
  // The map must not be empty here. The count is taken before rebasing: {3, 1} spans 3 channels
  // and becomes {2, 0}.
  int const channels = *std::max_element(map.begin(), map.end());
  for (int& channel : map) --channel;
  return channels;
}

void writeMismatch(char* err, char const* setting) {
  writeError(err,
             "The %s parameter of the audio input device must match the %s parameter of the audio output "
             "device.",
             setting, setting);
}

}  // namespace

AudioDevice::AudioDevice(int index, PaDeviceInfo const* info, IAudioDeviceClient* client) {
  initDevice(index, info, client);
}

void AudioDevice::initDevice(int index, PaDeviceInfo const* info, IAudioDeviceClient* client) {
  stream_ = nullptr;
  info_ = info;
  name_ = info->name;
  for (AudioStreamParams& params : params_) params.parameters.device = index;
  draining_ = false;
  drainDone_ = false;
  client_ = client;
  running_ = false;
}

int AudioDevice::getHostApi() const {
  // hostApi is an index that differs between machines, so each type is translated to its index and
  // compared. A type that is not available gives a negative code, which matches nothing; 0 is the
  // answer when no type fits.
  for (int type = paWASAPI; type >= paDirectSound; --type) {
    if (Pa_HostApiTypeIdToHostApiIndex(static_cast<PaHostApiTypeId>(type)) == info_->hostApi) return type;
  }
  return 0;
}

void AudioDevice::addBlockInfo(char* err, iotype direction, int channels, int sampleRate, AudioDataType type,
                               int framesPerBuffer, int queueSamples) {
  addBlockInfo(err, direction, channels, sampleRate, type, framesPerBuffer, queueSamples, {});
}

void AudioDevice::addBlockInfo(char* err, iotype direction, int channels, int sampleRate, AudioDataType type,
                               int framesPerBuffer, int queueSamples, std::vector<int> channelMap) {
  if (!canAdd(err, direction, sampleRate, framesPerBuffer)) return;
  // A map overrides the channel count that was passed: its highest entry decides.
  if (!channelMap.empty()) channels = rebaseChannelMap(channelMap);

  AudioStreamParams& params = params_[direction];
  params.droppedFrames = 0;
  if (!AudioStreamParams::accepts(err, type, channels, framesPerBuffer)) return;

  // The stream may still have this direction from before it was removed, and its callback reads the format.
  if (stream_) stop();
  double const latency = direction == Input ? info_->defaultLowInputLatency : info_->defaultLowOutputLatency;
  params.open(err, sampleRate, type, channels, framesPerBuffer, queueSamples, latency, channelMap);
  // A direction whose stream fails to open is closed again, or canAdd would refuse the next
  // attempt.
  if (params.configured && open(err) != paNoError) params.close();
}

// Both directions share one stream, and getSampleRate and getBufferSize read its settings from a
// single direction, so the two must agree.
bool AudioDevice::canAdd(char* err, iotype direction, int sampleRate, int framesPerBuffer) const {
  AudioStreamParams const& other = params_[direction == Input ? Output : Input];
  if (params_[direction].configured) {
    writeError(err, "A given audio device may only be opened once.");
  } else if (other.configured && other.framesPerBuffer != framesPerBuffer) {
    writeMismatch(err, "buffer size");
  } else if (other.configured && other.sampleRate != sampleRate) {
    writeMismatch(err, "sample rate");
  } else {
    return true;
  }
  return false;
}

void AudioDevice::removeBlockInfo(iotype direction) {
  params_[direction].close();
  // While the other direction remains, the stream stays open as it was; runCB then silences a
  // removed output and ignores a removed input.
  if (!params_[Input].configured && !params_[Output].configured) close();
}

int AudioDevice::open(char* err) {
  // PortAudio fixes a stream's directions when it opens, so adding the second one means replacing
  // the stream. The new one is not started here.
  if (stream_) {
    stop();
    close();
  }
  PaError const code =
      Pa_OpenStream(&stream_, params_[Input].getStreamParams(), params_[Output].getStreamParams(),
                    getSampleRate(), getBufferSize(), paClipOff, paCallback, this);
  if (code != paNoError) {
    close();
    writePortAudioError(err, code);
  }
  return code;
}

void AudioDevice::close() {
  // The exchange clears stream_, so a second close does not hand PortAudio the same stream again.
  if (stream_) Pa_CloseStream(std::exchange(stream_, nullptr));
  running_ = false;
  drainDone_ = false;
}

int AudioDevice::start(char* err) {
  // Only 0 means not stopped; a negative error code goes on to Pa_StartStream, whose failure is
  // reported. A stream that ended through paComplete also counts as not stopped until stop() is
  // called.
  if (Pa_IsStreamStopped(stream_) == 0) return paNoError;
  PaError const code = Pa_StartStream(stream_);
  if (code == paNoError) {
    running_ = true;
  } else {
    writePortAudioError(err, code);
  }
  return code;
}

int AudioDevice::stop() {
  PaError const code = Pa_StopStream(stream_);
  running_ = false;
  drainDone_ = false;
  // This has to follow Pa_StopStream: a callback that still ran could refill a queue or raise a
  // count after its reset.
  for (AudioStreamParams& params : params_) {
    if (!params.configured) continue;
    params.droppedFrames = 0;
    params.queue.clear();
  }
  return code;
}
