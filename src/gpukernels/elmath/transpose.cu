#include "gpukernels/elmath/transpose.hpp"

#include "gpukernels/complex/conjugate.hpp"
#include "gpukernels/elmath/tile.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/buffer.hpp"

namespace gpuruntime {
namespace {

using namespace tiles;

// Each block has a tile of the input.
using Block = cuda::Block<cuda::Fixed2DBlockIterator>;

struct Conjugated {
  template <class T>
  VX_DEVICE T operator()(T value) const {
    return gpucommon::conjugate(value);
  }
};

template <bool conjugates>
using Change = std::conditional_t<conjugates, Conjugated, Unchanged>;

template <class T, unsigned edge, bool conjugates>
struct TransposeKernel {
  static VX_DEVICE void apply(Block const& block, T* out, T const* in) {
    size_t const rows = block.nx, columns = block.ny;
    size_t const row = block.blockX * edge, column = block.blockY * edge;
    if (row >= rows || column >= columns) return;
    transposePiece<edge, T>(block, {out + row * columns + column, columns}, {in + column * rows + row, rows},
                            pieceAt(row, column, {rows, columns}, edge), Change<conjugates>{});
  }
};

// For a square matrix. A block below the diagonal exchanges its tile with the mirror image above it.
template <class T, unsigned edge, bool conjugates>
struct TransposeInPlaceKernel {
  struct Shared {
    Tile<T, edge> blockB, blockC;  // its own tile, and the mirror image
  };

  static VX_DEVICE void apply(Block const& block, T* matrix) {
    size_t const n = block.nx;
    size_t const row = block.blockX * edge, column = block.blockY * edge;
    if (row >= n || row < column) return;
    bool const hasMirror = row != column;
    T* const own = matrix + column * n + row;
    T* const mirror = matrix + row * n + column;
    Piece const ownPiece = pieceAt(row, column, {n, n}, edge);
    Piece const mirrorPiece{ownPiece.columns, ownPiece.rows};
    auto& shared = block.shared<Shared>();

    iCopyInputToSharedMemory(block, shared.blockB, {own, n}, ownPiece, Change<conjugates>{});
    if (hasMirror)
      iCopyInputToSharedMemory(block, shared.blockC, {mirror, n}, mirrorPiece, Change<conjugates>{});
    block.barrier();
    iCopySharedMemoryToOutput(block, {mirror, n}, shared.blockB, ownPiece);
    if (hasMirror) iCopySharedMemoryToOutput(block, {own, n}, shared.blockC, mirrorPiece);
    block.barrier();
  }
};

template <bool conjugates, class T>
void transpose(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns) {
  if (rows == 0 || columns == 0) return;
  if (out != in) {
    fixed2dblock::launchWithDeviceFunctor<TransposeKernel<T, tileEdge, conjugates>>(
        stream, rows, columns, tileEdge, tileEdge, out, in);
  } else if (rows == columns) {
    fixed2dblock::launchWithDeviceFunctor<TransposeInPlaceKernel<T, tileEdge, conjugates>>(
        stream, rows, columns, tileEdge, tileEdge, out);
  } else if (auto const copy = device::allocate<T>(rows * columns, stream)) {
    if (cudaMemcpyAsync(copy.get(), in, rows * columns * sizeof(T), cudaMemcpyDeviceToDevice, stream) !=
        cudaSuccess)
      return;
    transpose<conjugates>(stream, out, copy.get(), rows, columns);
  }
}

}  // namespace

template <class T>
void Transpose::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t rows,
                                       size_t columns) const {
  transpose<false>(stream, device::asWords(out), device::asWords(in), rows, columns);
}

template <class T>
void CTranspose::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t rows,
                                        size_t columns) const {
  if constexpr (gpucommon::isComplex<T>) {
    transpose<true>(stream, out, in, rows, columns);
  } else {
    Transpose::Invoker<T>()(stream, out, in, rows, columns);
  }
}

VX_INSTANTIATE(Transpose, VX_ALL_TYPES)
VX_INSTANTIATE(CTranspose, VX_ALL_TYPES)

}  // namespace gpuruntime
