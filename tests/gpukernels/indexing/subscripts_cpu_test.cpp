// How the indexing operations and the checked conversions meet the device's limits and failures.

#include "gpukernels/indexing/sub2ind2sub.hpp"
#include "gpukernels/indexing/subsasgn.hpp"
#include "gpukernels/indexing/subsref.hpp"
#include "gpukernels/launcher/choosers.hpp"
#include "tests/gpukernels/movement.hpp"
#include "tests/support/errors.hpp"

namespace gpuruntime {
namespace {

using namespace device::cpu;
using test::DeviceArray;
using R = RangeSubs;

TEST(Indexing, StepsThroughLargeSelections) {
  using elementwise2ddetail::chooseElementwise2DGridAndBlock;
  using elementwise3ddetail::chooseElementwise3DGridAndBlock;
  constexpr cudaFuncAttributes kernel{256};
  // The third part of the geometry is how many elements each thread steps through. Without steps,
  // 20000000 elements would take 78125 blocks of 256 threads; with 4 per thread, 19532 blocks
  // cover 20000768.
  EXPECT_EQ(chooseElementwise2DGridAndBlock(kernel, kernel, 20000000, 3), (Geometry{{19532, 3}, {256}, {4}}));
  EXPECT_EQ(chooseElementwise2DGridAndBlock(kernel, kernel, 300, 70000),
            (Geometry{{2, 17500}, {256}, {1, 4}}));
  // With a first dimension of 1, the block's 256 threads lie along the second instead, so 300
  // elements take 2 blocks, and the third is stepped by 4.
  EXPECT_EQ(chooseElementwise3DGridAndBlock(kernel, kernel, 1, 300, 100000),
            (Geometry{{1, 2, 25000}, {1, 256}, {1, 1, 4}}));
  EXPECT_EQ(chooseElementwise3DGridAndBlock(kernel, kernel, 20000000, 2, 1),
            (Geometry{{19532, 2}, {256}, {4}}));
  EXPECT_EQ(chooseElementwise3DGridAndBlock(kernel, kernel, 300, 1, 70000),
            (Geometry{{2, 1, 17500}, {256}, {1, 1, 4}}));
}

TEST(Indexing, TakesThreeSubscriptsOnADeviceWithFlatGrids) {
  Limits old = test::smallGrid();
  old.properties.major = old.properties.maxGridSize[2] = 1;
  ScopedDevice const device(old);
  test::Movement const movement(sizeof(int), 40 * 20 * 5,
                                test::LayoutPython().get<long>("numbered(40, 20, 5)[::-1, 1:, ::2]"));
  // In one-based subscripts this is the NumPy slice above: rows 40 down to 1, columns 2 to 20, and
  // pages 1, 3 and 5, or 40 * 19 * 3 = 2280 elements.
  Subsref3D<R, R, R>::Invoker<int>()(nullptr, 0, movement.out<int>(), movement.in<int>(), 40, 40, {40, -1},
                                     20, 19, {2, 1}, 5, 3, {1, 2});
  movement.expectInOutput();
  // Three pages are selected, yet the launch must stay flat because this device allows a single
  // layer of blocks.
  EXPECT_EQ(lastGeometry().grid.z * lastGeometry().block.z, 1u);
}

TEST(Indexing, LaunchesNothingForAnEmptySelection) {
  auto const withThree = [](size_t count1, size_t count2, size_t count3) {
    Subsasgn3D<R, R, R>::Invoker<int>()(nullptr, 1, nullptr, nullptr, 1, count1, {}, 1, count2, {}, 1, count3,
                                        {});
  };
  // Neither count may move, so an empty selection has to return before the kernel's attributes are
  // queried, whichever dimension is empty.
  size_t const before = callCount(Call::AttributeQuery) + callCount(Call::Launch);
  withThree(0, 1, 1);
  withThree(1, 0, 1);
  withThree(1, 1, 0);
  Subsref3D<R, R, NoSubs>::Invoker<int>()(nullptr, 1, nullptr, nullptr, 1, 1, {}, 1, 0, {}, 1, 1, {});
  // Each dimension's count is 1 here; the leading 0 is what makes the assignment empty.
  SubsasgnScalar3D<R, NoSubs, NoSubs>::Invoker<int>()(nullptr, 0, nullptr, 7, 1, 1, {}, 1, 1, {}, 1, 1, {});
  EXPECT_EQ(callCount(Call::AttributeQuery) + callCount(Call::Launch), before);

  // Even an empty selection must report a failing device query instead of returning quietly.
  ScopedFailure const failure(Call::DeviceQuery);
  EXPECT_ERROR_ID(withThree(0, 1, 1), "parallel:gpu:device:UnknownCUDAError");
  EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
}

TEST(Sub2IndChecked, DoesNotPassAConversionThatNeverRan) {
  // Before any conversion the flag reads 0, which differs from the 1000 of a conversion that
  // passed.
  ScopedDevice const fresh;
  EXPECT_EQ(Sub2Ind2DChecked().getErrorFlag(nullptr), 0);
  DeviceArray<double> const one{1}, index(1);
  std::function<void()> const conversions[] = {
      [&] { Sub2Ind2DChecked::Invoker<double>()(nullptr, 1, index.data(), one.data(), one.data(), 1, 1); },
      [&] {
        Sub2Ind3DChecked::Invoker<double>()(nullptr, 1, index.data(), one.data(), one.data(), one.data(), 1,
                                            1, 1);
      }};
  for (auto const& convert : conversions) {
    for (Call const call : {Call::Copy, Call::Launch}) {
      // A successful conversion first leaves 1000 behind, so a failed one that did not touch the
      // flag would be caught showing that old result.
      convert();
      EXPECT_EQ(Sub2Ind2DChecked().getErrorFlag(nullptr), 1000);
      // The failure lasts until the end of this loop body, so the next round's first conversion
      // succeeds again.
      ScopedFailure const failure(call);
      convert();
      // A failed copy or launch must yield 1055, distinct from both a pass and an out-of-range
      // subscript.
      EXPECT_EQ(Sub2Ind3DChecked().getErrorFlag(nullptr), 1055);
      // Reading the CUDA error also clears it, so the next round starts with none pending.
      EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
    }
  }
}

}  // namespace
}  // namespace gpuruntime
