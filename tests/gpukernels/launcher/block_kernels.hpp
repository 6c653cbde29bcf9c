// Kernels written for the block, and what they must compute.

#pragma once

#include <numeric>

#include "gpukernels/launcher/fixed_block.hpp"
#include "tests/support/device.hpp"

namespace gpuruntime {

// Takes from each value the sum of its block's values.
template <bool withEveryBarrier>
struct SubtractBlockSum {
  static constexpr unsigned width = 32;
  struct Shared {
    int cell[width];
  };

  static VX_DEVICE void apply(cuda::Block<cuda::Fixed1DBlockIterator> const& block, int* values) {
    // Blocks past the end of the data have nothing to do. The test depends only on blockIndex, so
    // a block's threads leave together and none is left waiting at a barrier.
    if (block.blockIndex * width >= block.numThreads) return;
    int* const mine = values + block.blockIndex * width;
    auto& cell = block.shared<Shared>().cell;
    // Keeps the original values across the barriers, while the cells are overwritten with partial
    // sums.
    cuda::PerThread<int> own;
    block.threads([&](unsigned t) { cell[t] = own[t] = mine[t]; });
    // Sums by halving: k runs through 16, 8, 4, 2 and 1, and each step folds the upper k cells
    // onto the lower k, until cell[0] holds the sum of all 32.
    for (unsigned k = width / 2; k > 0; k /= 2) {
      // A step reads cells that other threads wrote in the step before, hence the barrier. Without
      // withEveryBarrier the one before k = 4 is left out, and threads 0 to 3 may read cells 4 to
      // 7 before these are updated.
      if (withEveryBarrier || k != 4) block.barrier();
      block.threads(k, [&](unsigned t) { cell[t] += cell[t + k]; });
    }
    // Thread 0 writes the final cell[0], which every thread reads next.
    block.barrier();
    block.threads([&](unsigned t) { mine[t] = own[t] - cell[0]; });
  }
};

// Loads a tile into shared memory, then stores it with rows and columns exchanged.
struct TransposeTiles {
  static constexpr unsigned side = 5;
  struct Shared {
    int tile[side][side];
  };

  static VX_DEVICE void apply(cuda::Block<cuda::Fixed2DBlockIterator> const& block, int* out, int const* in) {
    size_t const x = block.blockX * side, y = block.blockY * side;
    if (x >= block.nx || y >= block.ny) return;
    auto& tile = block.shared<Shared>().tile;
    // The limits cut off partial tiles. For 23 by 17, the tile at x = 20, y = 15 loads only 3 by 2
    // elements.
    block.threads(block.nx - x, block.ny - y,
                  [&](unsigned tx, unsigned ty) { tile[tx][ty] = in[x + tx + block.nx * (y + ty)]; });
    block.barrier();
    // Here tx runs along y and ty along x, so the limits change places too. The barrier before
    // this is needed because a thread stores an element that another one loaded.
    block.threads(block.ny - y, block.nx - x,
                  [&](unsigned tx, unsigned ty) { out[y + tx + block.ny * (x + ty)] = tile[ty][tx]; });
    block.barrier();
  }
};

inline std::vector<int> countUpTo(size_t n) {
  std::vector<int> values(n);
  std::iota(values.begin(), values.end(), 0);
  return values;
}

template <bool withEveryBarrier = true>
void checkBlockSums() {
  std::vector<int> expected = countUpTo(7 * 32);
  test::DeviceArray<int> const values(expected);
  fixed1dblock::launchWithDeviceFunctor<SubtractBlockSum<withEveryBarrier>>(nullptr, values.size(), 32,
                                                                            values.data());
  // Block b holds 32b to 32b + 31, whose sum is 1024b + 496. The value 40 is in block 1, so it
  // becomes 40 - 1520 = -1480.
  for (int& value : expected) value -= value / 32 * 32 * 32 + 31 * 32 / 2;
  EXPECT_EQ(values.read(), expected);
}

inline void checkTranspose() {
  // Neither extent is a multiple of the tile side 5, so partial tiles occur in both directions.
  constexpr size_t nx = 23, ny = 17;
  test::DeviceArray<int> const in(countUpTo(nx * ny)), out(nx * ny);
  fixed2dblock::launchWithDeviceFunctor<TransposeTiles>(nullptr, nx, ny, 5, 5, out.data(), in.data());
  std::vector<int> expected;
  // Element i of the output has y = i % ny and x = i / ny, and comes from x + nx * y. For i = 20
  // that is y = 3, x = 1 and source 70.
  for (size_t i = 0; i < nx * ny; ++i) expected.push_back(static_cast<int>(i / ny + nx * (i % ny)));
  EXPECT_EQ(out.read(), expected);
}

}  // namespace gpuruntime
