// All scans share their kernels, so the maximum stands for them.

#include "tests/gpukernels/reductions/calls.hpp"

namespace gpuruntime {
namespace {

TEST(CumMax, NeedsNoMoreBarriers) {
  test::Python py;
  device::cpu::ScopedDevice const small(test::smallGrid());
  for (auto const& shape : {test::Shape{1, 1200, 1}, {3, 4, 3}}) {
    test::setWholeNumbers(py, shape);
    py.run("x += np.arange(x.shape[1])[:, None] * 10");
    test::inBothModes([&] {
      EXPECT_EQ((test::scanInChunks<CumMax, CumMaxAdjust, int>(py.get<int>("x"), shape.length / 2, 2,
                                                               shape.stride)),
                py.get<int>("np.fmax.accumulate(x, axis=1)"));
    });
  }
}

}  // namespace
}  // namespace gpuruntime
