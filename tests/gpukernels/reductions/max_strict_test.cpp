// All reductions share their kernels, so the maximum stands for them.

#include "tests/gpukernels/reductions/calls.hpp"

namespace gpuruntime {
namespace {

// Shapes are stride, length and pages, so {1, 100, 5} is five segments of 100 elements. The kernel
// counts positions from 1 and argmax from 0, hence the + 1; in a tie both name the first maximum.
TEST(Max, NeedsNoMoreBarriers) {
  test::Python py;
  device::cpu::ScopedDevice const small(test::smallGrid());
  for (auto const& shape : {test::Shape{1, 100, 5}, {1, 300, 2}, {3, 4, 3}}) {
    test::setWholeNumbers(py, shape);
    auto const x = py.get<int>("x"), largest = py.get<int>("x.max(axis=1)");
    test::inBothModes([&] {
      EXPECT_EQ((test::reduce<Max, int>(x, shape.length, shape.stride)), largest);
      EXPECT_EQ((test::reduceWithIndex<MaxWithIndex, int>(x, shape.length, shape.stride)),
                std::pair(largest, py.get<double>("x.argmax(axis=1) + 1")));
    });
  }
}

}  // namespace
}  // namespace gpuruntime
