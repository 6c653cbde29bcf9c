#include <algorithm>
#include <array>

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "platform/device/access.hpp"
#include "tests/support/device.hpp"
#ifndef VX_CUDA
#include "tests/support/errors.hpp"
#endif

namespace gpuruntime {
namespace {

using Counts = unsigned*;

// Counts how often each position is visited.
struct PerThread {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Counts counts) {
    if (it.isInside()) atomicAdd(counts + it.index, 1u);
  }
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, Counts counts) {
    if (it.isInside()) atomicAdd(counts + it.linearIndex(), 1u);
  }
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it, Counts counts) {
    if (it.isInside()) atomicAdd(counts + it.linearIndex(), 1u);
  }
  static VX_DEVICE void apply(cuda::Fixed1DBlockIterator const& it, Counts counts) {
    if (it.isInside()) atomicAdd(counts + it.threadIndex, 1u);
  }
  static VX_DEVICE void apply(cuda::Fixed1DBlockAnd1DGridIterator const& it, Counts counts, size_t blocks) {
    if (it.blockIndex < blocks) atomicAdd(counts + it.blockIndex * it.blockWidth + it.threadIndex, 1u);
  }
  static VX_DEVICE void apply(cuda::FixedNumBlocksIterator const& it, Counts counts, size_t length) {
    for (size_t i = it.threadX; i < length; i += it.blockWidth)
      atomicAdd(counts + it.blockIndex * length + i, 1u);
  }
  static VX_DEVICE void apply(cuda::Fixed2DBlockIterator const& it, Counts counts) {
    if (it.isInside()) atomicAdd(counts + it.x() + it.nx * it.y(), 1u);
  }
  static VX_DEVICE void apply(cuda::Fixed2DBlockWithPagesIterator const& it, Counts counts) {
    if (it.isInside()) atomicAdd(counts + it.indexOfPageStart() + it.x() + it.nx * it.y(), 1u);
  }
};

// Has each thread of a block do what PerThread does.
template <class Iterator>
struct PerBlock {
  template <class... Args>
  static VX_DEVICE void apply(cuda::Block<Iterator> const& block, Args... args) {
    typename Iterator::Position const& position = block;
    block.threads([&](unsigned tx, unsigned ty) {
      PerThread::apply(Iterator{position, {tx, ty, block.blockWidth, block.blockHeight}}, args...);
    });
  }
};

template <class>
using AnyPerThread = PerThread;

// Each visits x * y * z positions. Blocks are no powers of two where the scheme allows.
using Launcher = cudaError_t (*)(Counts counts, size_t x, size_t y, size_t z);

template <template <class> class Functor>
constexpr std::array<Launcher, 5> fixedSchemes() {
  using namespace cuda;
  return {[](Counts counts, size_t x, size_t y, size_t z) {
            return fixed1dblock::launchWithDeviceFunctor<Functor<Fixed1DBlockIterator>>(nullptr, x * y * z,
                                                                                        116, counts);
          },
          [](Counts counts, size_t x, size_t y, size_t z) {
            return fixed1dblockand1dgrid::launchWithDeviceFunctor<Functor<Fixed1DBlockAnd1DGridIterator>>(
                nullptr, y, x * z, counts, x * z);
          },
          [](Counts counts, size_t x, size_t y, size_t z) {
            return fixednumblocks::launchWithDeviceFunctor<Functor<FixedNumBlocksIterator>>(nullptr, y * z,
                                                                                            counts, x);
          },
          [](Counts counts, size_t x, size_t y, size_t z) {
            return fixed2dblock::launchWithDeviceFunctor<Functor<Fixed2DBlockIterator>>(nullptr, x, y * z, 12,
                                                                                        5, counts);
          },
          [](Counts counts, size_t x, size_t y, size_t z) {
            return fixed2dblockwithpages::launchWithDeviceFunctor<Functor<Fixed2DBlockWithPagesIterator>>(
                nullptr, x, y, z, 12, 5, counts);
          }};
}

std::vector<Launcher> allSchemes() {
  std::vector<Launcher> schemes{
      [](Counts counts, size_t x, size_t y, size_t z) {
        return elementwise::launchWithDeviceFunctor<PerThread>(nullptr, x * y * z, counts);
      },
      [](Counts counts, size_t x, size_t y, size_t z) {
        return elementwise2d::launchWithDeviceFunctor<PerThread>(nullptr, x, y * z, counts);
      },
      [](Counts counts, size_t x, size_t y, size_t z) {
        return elementwise3d::launchWithDeviceFunctor<PerThread>(nullptr, x, y, z, counts);
      }};
  for (Launcher const scheme : fixedSchemes<AnyPerThread>()) schemes.push_back(scheme);
  for (Launcher const scheme : fixedSchemes<PerBlock>()) schemes.push_back(scheme);
  return schemes;
}

void expectEachPositionOnce(device::Size3 const& extent) {
  constexpr size_t margin = 300;
  size_t const n = extent.x * extent.y * extent.z;
  std::vector<unsigned> expected(n + margin);
  std::fill_n(expected.begin(), n, 1);
  int number = 0;
  for (Launcher const launch : allSchemes()) {
    test::DeviceArray<unsigned> const counts(std::vector<unsigned>(n + margin));
    EXPECT_EQ(launch(counts.data(), extent.x, extent.y, extent.z), cudaSuccess);
    EXPECT_TRUE(counts.read() == expected)
        << "scheme " << number << " on " << extent.x << " by " << extent.y << " by " << extent.z;
    ++number;
  }
}

TEST(Schemes, VisitEachPositionOnce) {
  test::onEveryGrid([] {
    // The last one takes steps in all three dimensions of a small grid.
    for (device::Size3 const extent : {device::Size3{1, 1, 1}, {3, 2, 301}, {37, 41, 1}, {1031, 11, 7}}) {
      expectEachPositionOnce(extent);
    }
  });
}

#ifndef VX_CUDA

using namespace device::cpu;

TEST(Schemes, StepInAllDimensionsAtOnce) {
  ScopedDevice const small(test::smallGrid());
  expectEachPositionOnce({1031, 11, 7});
  EXPECT_EQ(lastGeometry(), (device::Geometry{{3, 1, 2}, {12, 5}, {29, 4, 4}}));
}

TEST(Schemes, CopeWithWeakDevices) {
  Limits limits{.kernelMaxThreads = 24};
  limits.properties.major = 1;
  ScopedDevice const weak(limits);
  expectEachPositionOnce({37, 5, 9});
}

TEST(Schemes, LaunchNothingForAnEmptyExtent) {
  auto const calls = [] { return callCount(Call::DeviceQuery) + callCount(Call::AttributeQuery); };
  size_t const before = calls();
  for (Launcher const launch : allSchemes()) {
    EXPECT_EQ(launch(nullptr, 4, 0, 4), cudaSuccess);
    EXPECT_EQ(launch(nullptr, 4, 4, 0), cudaSuccess);
  }
  EXPECT_EQ(calls(), before + 2);  // Only the 3-D scheme looks at the device first.
  EXPECT_EQ(cudaGetLastError(), cudaSuccess);
}

TEST(Schemes, RaiseForQueriesButNotForLaunches) {
  int queryingAttributes = 0;
  for (Launcher const launch : allSchemes()) {
    {
      ScopedFailure const failure(Call::DeviceQuery);
      EXPECT_ERROR_ID(launch(nullptr, 1, 1, 1), "parallel:gpu:device:UnknownCUDAError");
    }
    ScopedFailure const attributes(Call::AttributeQuery);
    ScopedFailure const failure(Call::Launch, 0, cudaErrorLaunchFailure);
    bool const raised = test::errorOf([&] {
                          EXPECT_EQ(launch(nullptr, 1, 1, 1), cudaErrorLaunchFailure);
                        }).id == "parallel:gpu:device:UnknownCUDAError";
    queryingAttributes += raised;
    EXPECT_EQ(cudaGetLastError(), raised ? cudaErrorUnknown : cudaErrorLaunchFailure);
  }
  EXPECT_EQ(queryingAttributes, 3 + 2 * 2);
}

struct WriteIndex {
  static void apply(cuda::ElementwiseIterator const& it, size_t* seen) {
    if (it.isInside()) *seen = it.index;
  }
};

// Runs single threads, since a whole launch of this size takes too long.
TEST(Schemes, FormTheIndexIn64Bits) {
  constexpr size_t twoTo32 = size_t{1} << 32;
  auto const indexOfBlock = [](size_t block, size_t n) {
    device::Launch const launch{{{65281, 257}, {256}}, {n}};
    size_t seen = 1;
    elementwisedetail::Kernel<WriteIndex>::run(
        {&launch, {block % 65281, block / 65281, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}, &seen);
    return seen;
  };
  EXPECT_EQ(indexOfBlock(twoTo32 / 256, twoTo32 + 1), twoTo32);
  EXPECT_EQ(indexOfBlock(twoTo32 / 256, twoTo32), 1u) << "the spare block must not wrap to the start";
}

#endif

}  // namespace
}  // namespace gpuruntime
