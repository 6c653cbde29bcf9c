#include "gpukernels/elmath/permute.hpp"

#include <algorithm>

#include "gpukernels/elmath/permute_plan.hpp"
#include "gpukernels/elmath/tile.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

using PermuteTable = size_t[64];

VX_CONSTANT_SYMBOL PermuteTable permuteInputSize;
VX_CONSTANT_SYMBOL PermuteTable permuteOutputSize;
VX_CONSTANT_SYMBOL PermuteTable permuteGridDim;
VX_CONSTANT_SYMBOL PermuteTable permuteOrder;

namespace {

using namespace permute;

// The part of the plan that is not in the tables.
struct Tiling {
  size_t rank, jumpDim, perThread;
};

VX_DEVICE size_t getStride(size_t const* sizes, size_t dim) {
  size_t stride = 1;
  VX_NO_UNROLL
  for (size_t before = 0; before < dim; ++before) stride *= sizes[before];
  return stride;
}

// One dimension of the output, seen from the origin of a tile.
struct Axis {
  size_t remaining;  // up to the end of the array
  size_t outStride, inStride;
};

struct TileOrigin {
  bool exists;  // A grid may have more blocks than there are tiles.
  size_t out, in;
  Axis first, formerFirst, jump;
};

VX_DEVICE TileOrigin computeFirstElemLinIdx(size_t tile, size_t blockWidth, Tiling const& tiling) {
  TileOrigin origin{};
  size_t outStride = 1;
  VX_NO_UNROLL
  for (size_t dim = 0; dim < tiling.rank; ++dim) {
    size_t const inDim = permuteOrder[dim] - 1;
    size_t const extent =
        (dim == 0 || inDim == 0 ? blockWidth : 1) * (dim == tiling.jumpDim ? tiling.perThread : 1);
    size_t const start = tile % permuteGridDim[dim] * extent;
    Axis const axis{permuteOutputSize[dim] - start, outStride, getStride(permuteInputSize, inDim)};

    origin.out += start * axis.outStride;
    origin.in += start * axis.inStride;
    if (dim == 0) origin.first = axis;
    if (inDim == 0) origin.formerFirst = axis;
    if (dim == tiling.jumpDim) origin.jump = axis;

    tile /= permuteGridDim[dim];
    outStride *= permuteOutputSize[dim];
  }
  origin.exists = tile == 0;
  return origin;
}

// The first dimension stays first, so a row of threads copies contiguous elements at each step.
template <class T>
struct PermuteKernelFixDim1 {
  static VX_DEVICE void apply(cuda::Block<cuda::Fixed1DBlockIterator> const& block, T* out, T const* in,
                              Tiling tiling) {
    TileOrigin const origin = computeFirstElemLinIdx(block.blockIndex, block.blockWidth, tiling);
    if (!origin.exists) return;
    bool const jumpsAlongRow = tiling.jumpDim == 0;
    size_t const step = jumpsAlongRow ? block.blockWidth : 1;
    size_t const length = std::min(origin.jump.remaining, step * tiling.perThread);
    for (size_t done = 0; done < length; done += step) {
      T* const to = out + origin.out + done * origin.jump.outStride;
      T const* const from = in + origin.in + done * origin.jump.inStride;
      block.threads(origin.first.remaining - (jumpsAlongRow ? done : 0),
                    [&](unsigned t) { device::storeStreaming(&to[t], from[t]); });
    }
  }
};

// The first dimension moves, so a square of threads transposes a piece at each step.
template <class T, unsigned edge>
struct PermuteKernelVaryDim1 {
  static VX_DEVICE void apply(cuda::Block<cuda::Fixed2DBlockIterator> const& block, T* out, T const* in,
                              Tiling tiling) {
    size_t const width = block.blockWidth;
    TileOrigin const origin =
        computeFirstElemLinIdx(block.blockY * block.numBlocksX + block.blockX, width, tiling);
    if (!origin.exists) return;
    tiles::Piece const rest{origin.formerFirst.remaining, origin.first.remaining};
    size_t const length = std::min(origin.jump.remaining, width * tiling.perThread);
    for (size_t done = 0; done < length; done += width) {
      tiles::Window<T> const to(out + origin.out + done * origin.jump.outStride,
                                origin.formerFirst.outStride);
      tiles::Window<T const> const from(in + origin.in + done * origin.jump.inStride, origin.first.inStride);
      tiles::Piece const piece =
          tiling.jumpDim == 0 ? tiles::pieceAt(0, done, rest, width) : tiles::pieceAt(done, 0, rest, width);
      tiles::transposePiece<edge>(block, to, from, piece);
    }
  }
};

// Stops at the first copy that fails.
bool copyDimsToConstMem(cudaStream_t stream, Squeezed const& shape, Extents const& tileCounts) {
  auto const copy = [&](PermuteTable& table, Extents const& values) {
    return cudaMemcpyToSymbolAsync(table, values.data(), values.size() * sizeof(size_t), 0,
                                   cudaMemcpyHostToDevice, stream) == cudaSuccess;
  };
  return copy(permuteInputSize, shape.inSize) && copy(permuteOutputSize, shape.outSize) &&
         copy(permuteGridDim, tileCounts) && copy(permuteOrder, shape.order);
}

template <class T>
void permuteImpl(cudaStream_t stream, T* out, std::span<size_t const> outSize, T const* in,
                 std::span<size_t const> inSize, std::span<size_t const> order) {
  if (std::find(inSize.begin(), inSize.end(), 0) != inSize.end()) return;
  Squeezed const shape = iComputeSqueezedSzAndOrder(outSize, inSize, order);
  if (shape.order.empty()) {
    cudaMemcpyAsync(out, in, sizeof(T), cudaMemcpyDeviceToDevice, stream);
    return;
  }

  Plan const plan = makePlan(shape);
  if (!copyDimsToConstMem(stream, shape, plan.tileCounts)) return;
  Tiling const tiling{shape.order.size(), plan.jumpDim, plan.perThread};
  if (plan.firstDimStays) {
    fixed1dblock::launchWithDeviceFunctor<PermuteKernelFixDim1<T>>(stream, plan.threadsX, plan.blockWidth,
                                                                   out, in, tiling);
  } else {
    fixed2dblock::launchWithDeviceFunctor<PermuteKernelVaryDim1<T, tiles::tileEdge>>(
        stream, plan.threadsX, plan.threadsY, plan.blockWidth, plan.blockWidth, out, in, tiling);
  }
}

}  // namespace

template <class T>
void Permute::Invoker<T>::operator()(cudaStream_t stream, T* out, size_t outRank, size_t const* outSize,
                                     T const* in, size_t inRank, size_t const* inSize, size_t orderLength,
                                     size_t const* order) const {
  permuteImpl(stream, device::asWords(out), {outSize, outRank}, device::asWords(in), {inSize, inRank},
              {order, orderLength});
}

VX_INSTANTIATE(Permute, VX_ALL_TYPES)

}  // namespace gpuruntime
