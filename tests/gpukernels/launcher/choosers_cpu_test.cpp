/*
 * Checks the arithmetic that turns problem sizes and limits into grids and blocks, then the cache
 * of device properties that supplies such limits. The choosers are called directly, without
 * launching a kernel. The property tests swap in simulated devices and injected failures for the
 * length of a scope.
 */
#include "gpukernels/launcher/choosers.hpp"

#include "gpukernels/util/device_properties.hpp"
#include "tests/support/device.hpp"
#include "tests/support/errors.hpp"

namespace gpuruntime {
namespace {

using namespace device::cpu;

// The number acts as the kernel's limit on threads per block. It is above the 256 that the
// choosers settle for, whereas {100} below cuts the block to 100.
constexpr cudaFuncAttributes large{1024};

TEST(Choosers, FoldLongRowsOfBlocks) {
  using elementwisedetail::chooseElementwiseGridAndBlock;
  EXPECT_EQ(chooseElementwiseGridAndBlock(large, 1000), (Geometry{{4}, {256}}));
  EXPECT_EQ(chooseElementwiseGridAndBlock({100}, 1000), (Geometry{{10}, {100}}));
  // An empty array gives an empty grid here, while the fixed block chooser below still returns one
  // block for zero threads.
  EXPECT_EQ(chooseElementwiseGridAndBlock(large, 0), (Geometry{{0}, {256}}));
  // 16777217 elements need 65537 blocks of 256, more than the 65535 usable in a row, so they are
  // folded into two rows of 32769, one block of which is spare.
  EXPECT_EQ(chooseElementwiseGridAndBlock(large, 16777217), (Geometry{{32769, 2}, {256}}));
  EXPECT_EQ(fixed1dblockdetail::chooseFixed1DBlockGrid(1000, 64), (Geometry{{16}, {64}}));
  EXPECT_EQ(fixed1dblockdetail::chooseFixed1DBlockGrid(0, 64), (Geometry{{1}, {64}}));
  EXPECT_EQ(fixed1dblockand1dgriddetail::chooseFixed1DBlockAnd1DGrid({1}, 256, 70000),
            (Geometry{{35000, 2}, {256}}));
  EXPECT_EQ(fixednumblocksdetail::chooseFixedNumBlocksGrid({128}, 5), (Geometry{{5}, {128}}));
}

TEST(Choosers, ShapeBlocksToTheArrayAndTheKernel) {
  using elementwise2ddetail::choose2DBlock;
  // Rows of 10 fit 25 times into 256 threads, giving blocks of 250. With a limit of 64 they fit 6
  // times, and a row longer than the limit takes the whole block.
  EXPECT_EQ(choose2DBlock(large, 10, 1000), (Size3{10, 25}));
  EXPECT_EQ(choose2DBlock(large, 300, 5), (Size3{256}));
  EXPECT_EQ(choose2DBlock({64}, 10, 1000), (Size3{10, 6}));
  EXPECT_EQ(choose2DBlock({64}, 100, 1000), (Size3{64}));

  auto const block3D = [](int most, size_t nx, size_t ny) {
    return elementwise3ddetail::choose3DBlock({1024, 1024, 64}, {most}, nx, ny, 100);
  };
  // The extents are filled in order from what remains of the threads: 256 / (8 * 4) = 8 pages. For
  // a 1 by 1 array the device's limit of 64 in the third direction applies instead.
  EXPECT_EQ(block3D(1024, 8, 4), (Size3{8, 4, 8}));
  EXPECT_EQ(block3D(1024, 1, 1), (Size3{1, 1, 64}));
  EXPECT_EQ(block3D(64, 8, 4), (Size3{8, 4, 2}));
  EXPECT_EQ(block3D(16, 8, 4), (Size3{8, 2}));
  EXPECT_EQ(block3D(4, 8, 4), (Size3{4}));
}

TEST(Choosers, StepThroughLargeGrids) {
  using elementwise2ddetail::chooseElementwise2DGridAndBlock;
  EXPECT_EQ(chooseElementwise2DGridAndBlock(large, {64}, 10, 1000), (Geometry{{1, 40}, {10, 25}}));
  // One block per row would need 70000 rows of blocks, beyond 65535. Each block therefore steps
  // through 4 rows, leaving 17500, and its size now follows the second attributes, 64.
  EXPECT_EQ(chooseElementwise2DGridAndBlock(large, {64}, 256, 70000), (Geometry{{4, 17500}, {64}, {1, 4}}));
  // 400000 / 65535 is a little over 6, so 7 steps are needed, and 400000 / 7 rounds up to 57143.
  EXPECT_EQ(chooseElementwise2DGridAndBlock(large, large, 256, 400000),
            (Geometry{{1, 57143}, {256}, {1, 7}}));
  EXPECT_EQ(elementwise3ddetail::chooseElementwise3DGridAndBlock(large, large, 8, 4, 100),
            (Geometry{{1, 1, 13}, {8, 4, 8}}));
  // 2000000 / 16 = 125000 blocks in a row, which 4 steps reduce to 31250.
  EXPECT_EQ(fixed2dblockdetail::chooseFixed2DBlockGrid(2000000, 10, 16, 16),
            (Geometry{{31250}, {16, 16}, {4}}));
  EXPECT_EQ(fixed2dblockwithpagesdetail::chooseFixed2DBlockWithPagesGrid(16, 16, 70001, 16, 16),
            (Geometry{{1, 1, 35001}, {16, 16}, {1, 1, 2}}));
}

TEST(DeviceProperties, AreReadOnceForEachDevice) {
  CUDADeviceProperties const& first = util::getCurrentDeviceProperties();
  // Taken after the first lookup, so the single further query expected below belongs to the small
  // device. Returning to the first device must not cause another.
  size_t const queries = callCount(Call::PropertiesQuery);
  {
    ScopedDevice const small(test::smallGrid());
    EXPECT_EQ(util::getCurrentDeviceProperties().usableGridSize[0], 3u);
  }
  // Comparing addresses shows that the entry survived the change of device, so references to it
  // stay valid.
  EXPECT_EQ(&util::getCurrentDeviceProperties(), &first);
  EXPECT_EQ(callCount(Call::PropertiesQuery), queries + 1);
  EXPECT_EQ(first.maxGridSize[0], 2147483647u);
  EXPECT_EQ(first.usableGridSize[0], 65535u);
}

TEST(DeviceProperties, FailuresAreRaisedAndNotCached) {
  for (Call const call : {Call::DeviceQuery, Call::PropertiesQuery}) {
    // A new device has no cached properties, so the lookup really reaches the call that is made to
    // fail.
    ScopedDevice const fresh;
    ScopedFailure const failure(call, 0, cudaErrorNoDevice);
    test::Message const error = test::errorOf(util::getCurrentDeviceProperties);
    EXPECT_EQ(error.id, "parallel:gpu:device:UnknownCUDAError");
    EXPECT_EQ(error.arguments, std::vector<std::string>{cudaGetErrorString(cudaErrorNoDevice)});
    EXPECT_EQ(cudaGetLastError(), cudaErrorNoDevice);
    // The failure is still in scope but applies to one call only, so this retry succeeds, which it
    // could not if the error had been cached.
    EXPECT_EQ(util::getCurrentDeviceProperties().major, 7u);
  }
  Limits broken;
  // A negative property is refused with an error of its own, although the query itself succeeds.
  broken.properties.minor = -1;
  ScopedDevice const device(broken);
  EXPECT_ERROR_ID(util::getCurrentDeviceProperties(), "parallel:gpu:array:InvalidValue");
}

}  // namespace
}  // namespace gpuruntime
