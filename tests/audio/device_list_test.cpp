/*
 * Tests how audio devices are named, chosen as defaults and owned. The naming and default rules
 * run on a hand-made table of PortAudio records, which needs no sound system, while the list
 * itself is tested on the devices that CardDevices provides. The list is one object per process,
 * so the tests reach the same instance through several entry points.
 */
#include "media/audio/devices/device_list.hpp"

#include <gmock/gmock.h>

#include <deque>

#include "media/audio/devices/device.hpp"
#include "tests/audio/card_devices.hpp"

namespace {

using namespace multimedia::audiodevice;
using testing::ElementsAre;

// ALSA gives neither equal names nor a second host API, so those rules are tried on a plain table.
struct Table {
  struct Device {
    char const* name;
    int inputs;
    int outputs;
    int api = 0;
  };

  // Each entry points at its record in `infos`. A deque keeps those addresses valid while records
  // are appended, which a growing vector would not.
  Table(std::initializer_list<Device> devices) {
    for (Device const& device : devices) {
      infos.push_back({2, device.name, device.api, device.inputs, device.outputs, 0, 0, 0, 0, 0});
      entries.push_back({&infos.back(), device.name});
    }
  }

  // Joins the final names in table order, each ended by a semicolon, so one string checks both
  // numbering and order.
  std::string names() {
    makeDisplayNames(entries, [](int api) { return api == 0 ? "x" : "y"; });
    std::string all;
    for (DeviceEntry const& entry : entries) all += entry.name + ';';
    return all;
  }

  std::deque<PaDeviceInfo> infos;
  DeviceTable entries;
};

TEST(DeviceTable, NumbersNamesakesOfOneHostApiAndDirection) {
  // The number counts only devices that share the name, and a name without a namesake gets none:
  // the third row is A:2, although B stands between.
  EXPECT_EQ(Table({{"A", 1, 0}, {"B", 1, 0}, {"A", 2, 0}, {"A", 1, 0}}).names(),
            "A:1 (x);B (x);A:2 (x);A:3 (x);");
  // Host API, direction and letter case each keep two names apart, so nothing is numbered.
  EXPECT_EQ(Table({{"A", 1, 0}, {"A", 1, 0, 1}, {"A", 0, 1}, {"a", 1, 0}}).names(),
            "A (x);A (y);A (x);a (x);");
  // A device with both directions is still one device and takes one number.
  EXPECT_EQ(Table({{"A", 1, 1}, {"A", 1, 1}}).names(), "A:1 (x);A:2 (x);");
  // Two outputs end up alike here, but stored names must stay valid.
  EXPECT_EQ(Table({{"A", 1, 1}, {"A", 1, 0}, {"A", 0, 1}, {"A", 0, 1}}).names(),
            "A:1 (x);A:2 (x);A:1 (x);A:2 (x);");
}

TEST(DeviceTable, FallsBackOnTheHostApisFirstDevice) {
  Table const table({{"A", 1, 1}, {"B", 0, 1, 1}, {"C", 1, 0, 1}, {"D", 1, 0, 1}});
  // A valid preferred device wins, even though device 2 comes earlier in the same host API.
  EXPECT_EQ(chooseDefault(table.entries, 3, 1, &PaDeviceInfo::maxInputChannels), 3);
  // Without a preferred device, the first one of host API 1 with a channel in the wanted direction
  // is taken. B has no input, so C at index 2 is chosen; for output it is B at index 1.
  EXPECT_EQ(chooseDefault(table.entries, paNoDevice, 1, &PaDeviceInfo::maxInputChannels), 2);
  EXPECT_EQ(chooseDefault(table.entries, paNoDevice, 1, &PaDeviceInfo::maxOutputChannels), 1);
  EXPECT_EQ(chooseDefault(table.entries, paNoDevice, 2, &PaDeviceInfo::maxOutputChannels), -1);
}

TEST(DeviceList, DescribesDevicesAndHostApis) {
  test::CardDevices const list;
  int const speaker = list.indexOf("speaker");
  int const microphone = list.indexOf("microphone");
  EXPECT_EQ(list->getDevice(speaker)->getMaxInputChannels(), 0);
  EXPECT_EQ(list->getDevice(speaker)->getMaxOutputChannels(), test::card::kMaxChannels);
  EXPECT_EQ(list->getDevice(speaker)->getHostApi(), paALSA);
  AudioDeviceList const& same = *AudioDeviceList::getInstance();
  EXPECT_THAT((std::vector{same.hasInput(speaker), same.hasOutput(speaker), same.hasInput(microphone),
                           same.hasOutput(microphone)}),
              ElementsAre(false, true, true, false));

  for (int const type : {-1, int{paALSA}}) {
    EXPECT_EQ(list->defaultInputDeviceID(type), list.indexOf("default"));
    EXPECT_EQ(list->defaultOutputDeviceID(type), list.indexOf("default"));
  }
  // Only -1 stands for any host API; another negative number is an unknown type like the rest.
  for (int const type : {0, int{paASIO}, 1000, -7}) {
    EXPECT_EQ(list->defaultInputDeviceID(type), -1);
    EXPECT_EQ(list->getAPINameFromID(type), nullptr);
  }

  int type = -1;
  EXPECT_STREQ(list->getAPINameAndID(0, &type), "ALSA");
  EXPECT_EQ(type, paALSA);
  EXPECT_STREQ(list->getAPINameFromID(paALSA), "ALSA");
  // The index equal to the count is already out of range.
  EXPECT_EQ(list->getAPINameAndID(list->getNumAPIs(), &type), nullptr);
  EXPECT_EQ(list->getAPINameAndID(-1, nullptr), nullptr);
}

TEST(DeviceList, ADeviceOfAnUnknownHostApiHasTypeZero) {
  test::CardDevices const list;
  // The host API index is one past the last, so no type can be looked up for it.
  Table const table{{"Line", 1, 0, list->getNumAPIs()}};
  AudioDevice const device(0, &table.infos[0]);
  EXPECT_STREQ(device.getName(), "Line");
  EXPECT_EQ(device.getHostApi(), 0);
}

TEST(DeviceList, IsOnePerProcessAndKeepsItsOwnDevices) {
  test::CardDevices const list;
  EXPECT_EQ(createIAudioDeviceList(), list.operator->());

  IAudioDevice* const created = list->createDevice(0);
  EXPECT_NE(created, list->getDevice(0));
  // Must leave the list's own device alone, as its name is read again two lines further on. Only a
  // device from createDevice belongs to the caller.
  list->destroyDevice(list->getDevice(0));
  list->destroyDevice(nullptr);
  EXPECT_STREQ(created->getName(), list->getDevice(0)->getName());
  list->destroyDevice(created);

  int const count = list->getNumDevices();
  deleteIAudioDeviceList();
  // A second deletion must be harmless, and the next create must build the list again.
  deleteIAudioDeviceList();
  EXPECT_EQ(createIAudioDeviceList()->getNumDevices(), count);
}

}  // namespace
