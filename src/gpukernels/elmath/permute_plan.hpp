// How a permutation is divided among blocks.
//
// The output is cut into tiles, one for each block. A tile is as wide as the block along the first dimension
// of the output and along that of the input, and 1 along the others. Along one dimension, the jump dimension,
// it is that many times longer as each thread has elements to move.

#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace gpuruntime::permute {

using Extents = std::vector<std::size_t>;

// A permutation without the dimensions of extent 1. The order counts from 1.
struct Squeezed {
  Extents outSize, inSize, order;
};

Squeezed iComputeSqueezedSzAndOrder(std::span<std::size_t const> outSize, std::span<std::size_t const> inSize,
                                    std::span<std::size_t const> order);

struct Plan {
  bool firstDimStays;   // If it does, a block is one row of threads; otherwise it is square.
  std::size_t jumpDim;  // of the output
  std::size_t blockWidth;
  std::size_t perThread;
  Extents tileCounts;  // along each dimension of the output
  std::size_t threadsX, threadsY;
};

// There must be at least one dimension, and no extent 0.
Plan makePlan(Squeezed const& shape);

}  // namespace gpuruntime::permute
