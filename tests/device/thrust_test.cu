#include "platform/device/thrust.hpp"

#include <thrust/count.h>
#include <thrust/sort.h>

#include "tests/support/device.hpp"

struct IsOdd {
  VX_HOST_DEVICE bool operator()(int value) const { return value % 2 == 1; }
};

TEST(Thrust, WorksOnDeviceMemory) {
  test::DeviceArray<int> const keys{3, 1, 2, 1};
  thrust::stable_sort(device::thrustPolicy(), keys.data(), keys.data() + 4);
  EXPECT_EQ(keys.read(), (std::vector{1, 1, 2, 3}));
  EXPECT_EQ(thrust::count_if(device::thrustPolicy(), keys.data(), keys.data() + 4, IsOdd()), 3);
}
