// Chooses the grid and the block of each launch scheme, within the limits of the current device.
//
// A row of blocks that is too long is folded into the grid's second dimension. A grid of two or three
// dimensions that is too large takes steps. Each chooser raises what util::getCurrentDeviceProperties raises.

#pragma once

#include <boost/array.hpp>

#include "gpukernels/util/operation.hpp"
#include "platform/device/geometry.hpp"

namespace gpuruntime {

using device::Geometry;
using device::Size3;

namespace elementwisedetail {
VX_EXPORT Geometry chooseElementwiseGridAndBlock(cudaFuncAttributes const& kernel, size_t n);
}

// In these two schemes no extent may be 0.
namespace elementwise2ddetail {
// A narrow array gets several of its columns into one block.
VX_EXPORT Size3 choose2DBlock(cudaFuncAttributes const& kernel, size_t nx, size_t ny);
VX_EXPORT Geometry chooseElementwise2DGridAndBlock(cudaFuncAttributes const& singleStep,
                                                   cudaFuncAttributes const& multiStep, size_t nx, size_t ny);
}  // namespace elementwise2ddetail

namespace elementwise3ddetail {
// A block with room to spare spans several pages.
VX_EXPORT Size3 choose3DBlock(boost::array<size_t, 3> const& maxThreadsDim, cudaFuncAttributes const& kernel,
                              size_t nx, size_t ny, size_t nz);
VX_EXPORT Geometry chooseElementwise3DGridAndBlock(cudaFuncAttributes const& singleStep,
                                                   cudaFuncAttributes const& multiStep, size_t nx, size_t ny,
                                                   size_t nz);
}  // namespace elementwise3ddetail

namespace fixed1dblockdetail {
VX_EXPORT Geometry chooseFixed1DBlockGrid(size_t numThreads, size_t blockSize);
}

namespace fixed1dblockand1dgriddetail {
VX_EXPORT Geometry chooseFixed1DBlockAnd1DGrid(cudaFuncAttributes const& kernel, size_t blockSize,
                                               size_t numBlocks);
}

namespace fixednumblocksdetail {
VX_EXPORT Geometry chooseFixedNumBlocksGrid(cudaFuncAttributes const& kernel, size_t numBlocks);
}

namespace fixed2dblockdetail {
VX_EXPORT Geometry chooseFixed2DBlockGrid(size_t nx, size_t ny, size_t blockWidth, size_t blockHeight);
}

namespace fixed2dblockwithpagesdetail {
VX_EXPORT Geometry chooseFixed2DBlockWithPagesGrid(size_t nx, size_t ny, size_t numPages, size_t blockWidth,
                                                   size_t blockHeight);
}

}  // namespace gpuruntime
