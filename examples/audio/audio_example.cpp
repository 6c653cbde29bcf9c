// Lists the sound devices, plays a short tone if there is one to play it on, and asks which plug-ins would
// write some audio files. Nothing is written: the plug-in manager only chooses. It refuses a file that no
// plug-in writes, and the last one shows that error.

#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <vector>

#include "media/audio/devices/interfaces.hpp"
#include "platform/foundation/installation.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/runtime/bundle.hpp"

namespace {

void playTone(IAudioDevice& device) {
  constexpr int kRate = 48000;
  constexpr int kFrames = kRate / 4;
  std::vector<double> tone(kFrames);
  for (int i = 0; i < kFrames; ++i) tone[i] = 0.05 * std::sin(2 * std::numbers::pi * 440 * i / kRate);

  char err[kAudioErrorBufferSize] = "";
  device.addBlockInfo(err, IAudioDevice::Output, 1, kRate, AudioDataType::Int16, 256, kFrames);
  if (!*err) device.clientWrite(err, tone.data(), AudioDataType::Double, kFrames, nullptr);
  device.drainOutput();
  device.stop();
  device.close();
  std::cout << (*err ? err : "Played a tone.") << '\n';
}

void showDevices() {
  IAudioDeviceList* const list = createIAudioDeviceList();
  for (int i = 0; i < list->getNumDevices(); ++i) {
    IAudioDevice const& device = *list->getDevice(i);
    std::cout << device.getName() << ": " << device.getMaxInputChannels() << " in, "
              << device.getMaxOutputChannels() << " out\n";
  }
  if (int const output = list->defaultOutputDeviceID(-1); output >= 0) {
    playTone(*list->getDevice(output));
  } else {
    std::cout << "This machine has no sound output.\n";
  }
  deleteIAudioDeviceList();
}

void showPlugins() {
  using matrix::text;
  runtime::Bundle files("audiofileext");
  files.call(0, {text("initializePluginManager"), text(fl::platformDirectory() + "/audioplugins"),
                 text(fl::libraryFile("libaudioconverter")), text(fl::libraryFile("libaudiofilter"))});
  for (char const* file : {"take.flac", "take.m4a", "take.txt"}) {
    auto const answer = files({text("getPluginForWrite"), text(file)});
    if (qxIsStruct(answer.get())) {
      std::cout << file << " is refused, as this example means to show: "
                << matrix::get_string(qxGetField(answer.get(), 0, "What")) << '\n';
    } else {
      std::cout << file << " would be written by "
                << std::filesystem::path(matrix::get_string(answer.get())).filename().string() << '\n';
    }
  }
  files.call(0, {text("destroyPluginManager")});
}

}  // namespace

int main() {
  showDevices();
  showPlugins();
}
