// The process's device list, built on the virtual card and deleted with this object.

#pragma once

#include <stdexcept>
#include <string>

#include "media/audio/devices/interfaces.hpp"
#include "tests/audio/virtual_card.hpp"
#include "tests/support/files.hpp"

namespace test {

class CardDevices {
 public:
  // The card must be installed and reset before the list is created, since the list is built from
  // what it finds then. The static folder keeps the configuration file for later objects.
  CardDevices() {
    static TempFolder const folder;
    card::install(folder / "alsa.conf");
    card::reset();
    list_ = createIAudioDeviceList();
  }
  ~CardDevices() { deleteIAudioDeviceList(); }
  // A copy would delete the list a second time.
  CardDevices(CardDevices const&) = delete;
  CardDevices& operator=(CardDevices const&) = delete;

  IAudioDeviceList* operator->() const { return list_; }

  int indexOf(std::string const& name) const {
    for (int index = 0; index < list_->getNumDevices(); ++index) {
      // Listed names carry the suffix " (ALSA)", which callers leave out.
      if (list_->getDevice(index)->getName() == name + " (ALSA)") return index;
    }
    throw std::runtime_error("PortAudio has not found the device " + name);
  }

 private:
  IAudioDeviceList* list_;
};

}  // namespace test
