// The table of a machine's devices, and the rules that name and search it. Nothing here calls PortAudio.

#pragma once

#include <portaudio.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

namespace multimedia::audiodevice {

struct DeviceEntry {
  PaDeviceInfo const* info;
  std::string name;
};

using DeviceTable = std::vector<DeviceEntry>;

// Selects a direction: maxInputChannels or maxOutputChannels.
using ChannelCount = int PaDeviceInfo::*;

// Numbers namesakes of one host API, first among the inputs and then among the outputs, and appends each host
// API's name: "Line:2 (ALSA)". Callers may store these names, so the rule must not change.
VX_EXPORT void makeDisplayNames(DeviceTable& table,
                                std::function<std::string(PaHostApiIndex)> const& apiName);

// `preferred` if that is a device; else the first device of the host API that has the direction, or
// paNoDevice.
VX_EXPORT PaDeviceIndex chooseDefault(DeviceTable const& table, PaDeviceIndex preferred, PaHostApiIndex api,
                                      ChannelCount channels);

}  // namespace multimedia::audiodevice
