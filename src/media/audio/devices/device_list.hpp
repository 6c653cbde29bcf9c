// The process's list of PortAudio devices. PortAudio is initialised for as long as the list exists.
// interfaces.hpp describes the virtual operations.

#pragma once

#include <memory>
#include <vector>

#include "media/audio/devices/device_table.hpp"
#include "media/audio/devices/interfaces.hpp"

class VX_EXPORT AudioDeviceList final : public IAudioDeviceList {
 public:
  // A list that is never destroyed is left alone at exit, when a stream may still be running.
  static AudioDeviceList* getInstance();
  static void destroyInstance();

  int getNumDevices() const override { return deviceCount_; }
  IAudioDevice* getDevice(int index) override { return devices_[index].get(); }
  bool hasInput(int index) const { return table_[index].info->maxInputChannels > 0; }
  bool hasOutput(int index) const { return table_[index].info->maxOutputChannels > 0; }

  int defaultInputDeviceID(int type) const override;
  int defaultOutputDeviceID(int type) const override;

  int getNumAPIs() const override;
  char const* getAPINameAndID(int apiIndex, int* type) const override;
  char const* getAPINameFromID(int type) const override;

  IAudioDevice* createDevice(int index) override;
  void destroyDevice(IAudioDevice* device) override;
  IAudioDevice* createDeviceWithClient(int index, IAudioDeviceClient* client) override;

 private:
  AudioDeviceList();
  ~AudioDeviceList() override;

  int deviceCount_ = 0;
  multimedia::audiodevice::DeviceTable table_;
  std::vector<std::unique_ptr<IAudioDevice>> devices_;
};
