#include "media/audio/devices/device_table.hpp"

#include <algorithm>

namespace multimedia::audiodevice {
namespace {

bool serves(DeviceEntry const& device, PaHostApiIndex api, ChannelCount channels) {
  return device.info->hostApi == api && device.info->*channels > 0;
}

void numberNamesakes(DeviceTable& table, ChannelCount channels) {
  for (auto first = table.begin(); first != table.end(); ++first) {
    if (first->info->*channels <= 0) continue;
    int count = 1;
    for (auto other = first + 1; other != table.end(); ++other) {
      if (serves(*other, first->info->hostApi, channels) && other->name == first->name) {
        other->name += ':' + std::to_string(++count);
      }
    }
    if (count > 1) first->name += ":1";
  }
}

}  // namespace

void makeDisplayNames(DeviceTable& table, std::function<std::string(PaHostApiIndex)> const& apiName) {
  numberNamesakes(table, &PaDeviceInfo::maxInputChannels);
  numberNamesakes(table, &PaDeviceInfo::maxOutputChannels);
  for (DeviceEntry& device : table) device.name += " (" + apiName(device.info->hostApi) + ')';
}

PaDeviceIndex chooseDefault(DeviceTable const& table, PaDeviceIndex preferred, PaHostApiIndex api,
                            ChannelCount channels) {
  if (preferred != paNoDevice) return preferred;
  auto const found = std::find_if(table.begin(), table.end(),
                                  [&](DeviceEntry const& device) { return serves(device, api, channels); });
  return found == table.end() ? paNoDevice : static_cast<PaDeviceIndex>(found - table.begin());
}

}  // namespace multimedia::audiodevice
