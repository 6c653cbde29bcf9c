#include "platform/device/access.hpp"

#include "platform/device/launch.hpp"
#include "tests/support/device.hpp"

namespace {

struct Contend {
  static void run(device::BlockContext const& context, unsigned* words, double2* wide, char2* narrow) {
    device::ThreadBlock(context).threads([&](unsigned t) {
      atomicAdd(words, t);
      if (device::loadRelaxed(words + 1) != ~0u) atomicOr(words + 1, 1u << t);
      atomicAnd(words + 2, ~(1u << t));
      device::storeRelaxed(wide, {1.0 * t, 1.0 * t});
      device::storeRelaxed(narrow, {static_cast<signed char>(t), static_cast<signed char>(t)});
    });
  }
};

TEST(Access, AtomicsAndRelaxedStoresMayRace) {
  test::inBothModes([] {
    test::DeviceArray<unsigned> const words{0, 0, 0x7F};
    test::DeviceArray<double2> const wide(1);
    test::DeviceArray<char2> const narrow(1);
    std::tuple const arguments(words.data(), wide.data(), narrow.data());
    auto const& [a, b, c] = arguments;
    device::launch({device::entryOf<Contend, unsigned*, double2*, char2*>(), {&a, &b, &c}},
                   {{{100}, {3, 1, 2}}, {}}, nullptr);
    EXPECT_EQ(words.read(), (std::vector{1500u, 0x3Fu, 0x40u}));
    EXPECT_EQ(wide.read()[0].x, wide.read()[0].y);
    EXPECT_GE(narrow.read()[0].x, 0);
  });
}

}  // namespace
