#include "gpukernels/elmath/rot90.hpp"

#include "gpukernels/elmath/tile.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

using namespace tiles;

// A clockwise turn is a transposition followed by reversing the columns; the other turn reverses them first.
template <class T, unsigned edge, bool clockwise>
struct Rot90Kernel {
  static VX_DEVICE void apply(cuda::Block<cuda::Fixed2DBlockWithPagesIterator> const& block, T* out,
                              T const* in) {
    size_t const rows = block.nx, columns = block.ny;
    size_t const row = block.blockX * edge, column = block.blockY * edge;
    if (row >= rows || column >= columns) return;
    Piece const piece = pieceAt(row, column, {rows, columns}, edge);

    size_t const outRow = clockwise ? column : columns - column - piece.columns;
    size_t const outColumn = clockwise ? rows - row - piece.rows : row;
    Window<T> const to(out + block.indexOfPageStart() + outColumn * columns + outRow, columns);
    Window<T const> const from(in + block.indexOfPageStart() + column * rows + row, rows);
    if constexpr (clockwise) {
      transposePiece<edge>(block, to.mirrored(piece.rows), from, piece);
    } else {
      transposePiece<edge>(block, to, from.mirrored(piece.columns), piece);
    }
  }
};

template <bool clockwise, class T>
void rotate(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns, size_t pages) {
  fixed2dblockwithpages::launchWithDeviceFunctor<Rot90Kernel<T, tileEdge, clockwise>>(
      stream, rows, columns, pages, tileEdge, tileEdge, out, in);
}

}  // namespace

template <class T>
void Rot90::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t rows, size_t columns,
                                   size_t pages, bool clockwise) const {
  if (clockwise) {
    rotate<true>(stream, device::asWords(out), device::asWords(in), rows, columns, pages);
  } else {
    rotate<false>(stream, device::asWords(out), device::asWords(in), rows, columns, pages);
  }
}

VX_INSTANTIATE(Rot90, VX_ALL_TYPES)

}  // namespace gpuruntime
