#include "media/audio/devices/device_list.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "media/audio/devices/device.hpp"
#include "platform/media/audio/jack_database.hpp"
#include "platform/media/audio/probe_messages.hpp"

namespace {

using namespace multimedia::audiodevice;

constexpr int kDefaultHostApi = -1;

AudioDeviceList* instance = nullptr;

// The index of the first host API of that type, or -1. Any number may be asked for, which PortAudio's own
// conversion, taking an enumeration, does not allow.
PaHostApiIndex hostApiOfType(int type) {
  for (PaHostApiIndex api = 0; api < Pa_GetHostApiCount(); ++api) {
    if (Pa_GetHostApiInfo(api)->type == type) return api;
  }
  return -1;
}

PaDeviceIndex defaultOfType(DeviceTable const& table, int type, PaDeviceIndex PaHostApiInfo::*preferred,
                            ChannelCount channels) {
  PaHostApiIndex const api = hostApiOfType(type);
  return api < 0 ? paNoDevice : chooseDefault(table, Pa_GetHostApiInfo(api)->*preferred, api, channels);
}

}  // namespace

AudioDeviceList* AudioDeviceList::getInstance() {
  if (!instance) instance = new AudioDeviceList;
  return instance;
}

void AudioDeviceList::destroyInstance() { delete std::exchange(instance, nullptr); }

AudioDeviceList::AudioDeviceList() {
  {
    // What ALSA and JACK say while PortAudio looks for devices matters only if it fails. A failure also shows
    // as a negative device count.
    PaError status = paNoError;
    tamutil::JackDatabaseWatch jackDatabase;
    std::string const said = tamutil::keepMessagesOf([&] { status = Pa_Initialize(); });
    if (status != paNoError) std::fputs(said.c_str(), stderr);
    // PortAudio lists JACK only where a server answered.
    jackDatabase.removeIfMadeWithoutServer(hostApiOfType(paJACK) >= 0);
  }
  deviceCount_ = Pa_GetDeviceCount();
  for (int index = 0; index < deviceCount_; ++index) {
    PaDeviceInfo const* const info = Pa_GetDeviceInfo(index);
    table_.push_back({info, info->name});
  }
  makeDisplayNames(table_, [this](PaHostApiIndex api) { return getAPINameAndID(api, nullptr); });

  devices_.reserve(table_.size());
  for (int index = 0; index < deviceCount_; ++index) devices_.emplace_back(createDevice(index));
}

AudioDeviceList::~AudioDeviceList() {
  devices_.clear();
  Pa_Terminate();
}

int AudioDeviceList::defaultInputDeviceID(int type) const {
  if (type == kDefaultHostApi) return Pa_GetDefaultInputDevice();
  return defaultOfType(table_, type, &PaHostApiInfo::defaultInputDevice, &PaDeviceInfo::maxInputChannels);
}

int AudioDeviceList::defaultOutputDeviceID(int type) const {
  if (type == kDefaultHostApi) return Pa_GetDefaultOutputDevice();
  return defaultOfType(table_, type, &PaHostApiInfo::defaultOutputDevice, &PaDeviceInfo::maxOutputChannels);
}

int AudioDeviceList::getNumAPIs() const { return Pa_GetHostApiCount(); }

char const* AudioDeviceList::getAPINameAndID(int apiIndex, int* type) const {
  PaHostApiInfo const* const api = Pa_GetHostApiInfo(apiIndex);
  if (!api) return nullptr;
  if (type) *type = api->type;
  return api->name;
}

char const* AudioDeviceList::getAPINameFromID(int type) const {
  for (PaHostApiIndex index = getNumAPIs() - 1; index >= 0; --index) {
    if (PaHostApiInfo const* const api = Pa_GetHostApiInfo(index); api->type == type) return api->name;
  }
  return nullptr;
}

IAudioDevice* AudioDeviceList::createDevice(int index) { return createDeviceWithClient(index, nullptr); }

IAudioDevice* AudioDeviceList::createDeviceWithClient(int index, IAudioDeviceClient* client) {
  auto device = std::make_unique<AudioDevice>(index, table_[index].info, client);
  device->setName(table_[index].name);
  return device.release();
}

void AudioDeviceList::destroyDevice(IAudioDevice* device) {
  auto const isSame = [device](auto const& own) { return own.get() == device; };
  if (std::none_of(devices_.begin(), devices_.end(), isSame)) delete device;
}

IAudioDeviceList* createIAudioDeviceList() { return AudioDeviceList::getInstance(); }

void deleteIAudioDeviceList() { AudioDeviceList::destroyInstance(); }
