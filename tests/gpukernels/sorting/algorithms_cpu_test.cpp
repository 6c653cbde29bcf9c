#include "gpukernels/sorting/algorithms.hpp"

#include <stdexcept>

#include "tests/gpukernels/support.hpp"

namespace gpuruntime::sorting {
namespace {

struct Immovable {
  Immovable() = default;
  Immovable(Immovable const&) = default;
  Immovable& operator=(Immovable const&) { throw std::runtime_error("immovable"); }
};

// The sort may have got some way, so the values may be in any place.
TEST(RadixSort, LeavesValuesAndNotKeysWhenItThrows) {
  test::DeviceArray<double> const values{3, 1, 2};
  Immovable payload[3];
  EXPECT_THROW(radixSort(values.data(), payload, values.size()), std::runtime_error);
  for (double const value : values.read()) EXPECT_TRUE(value == 1 || value == 2 || value == 3) << value;
}

}  // namespace
}  // namespace gpuruntime::sorting
