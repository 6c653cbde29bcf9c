// Transposes a piece of a matrix through shared memory, so that neighbouring threads both read and write
// neighbouring elements. The block is square and at least as large as the piece. A barrier must come between
// the two copies, and another before the tile is filled again. What is written to the output is not read
// again, so it is stored past the caches where the device can.

#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/device/access.hpp"
#include "platform/device/thread_block.hpp"

namespace gpuruntime::tiles {

inline constexpr unsigned tileEdge = 16;

template <class T, unsigned edge>
struct Tile {
  T columns[edge][edge + 1];  // The spare element spreads a row over the memory banks.
};

// The extents of the piece in the input.
struct Piece {
  std::size_t rows, columns;
};

// The piece that starts at (row, column), which lies inside the matrix.
VX_DEVICE Piece pieceAt(std::size_t row, std::size_t column, Piece matrix, std::size_t edge) {
  return {std::min(matrix.rows - row, edge), std::min(matrix.columns - column, edge)};
}

// Where a piece lies in device memory. A negative stride takes the columns from last to first.
template <class T>
struct Window {
  VX_DEVICE Window(T* first, std::size_t stride)
      : first(first), stride(static_cast<std::ptrdiff_t>(stride)) {}

  VX_DEVICE T& at(unsigned row, unsigned column) const { return first[stride * column + row]; }

  // The first `columns` columns in reverse order.
  VX_DEVICE Window mirrored(std::size_t columns) const {
    Window window = *this;
    window.first += stride * static_cast<std::ptrdiff_t>(columns - 1);
    window.stride = -stride;
    return window;
  }

  T* first;
  std::ptrdiff_t stride;
};

struct Unchanged {
  template <class T>
  VX_DEVICE T operator()(T value) const {
    return value;
  }
};

template <class T, unsigned edge, class Change = Unchanged>
VX_DEVICE void iCopyInputToSharedMemory(device::ThreadBlock const& block, Tile<T, edge>& tile,
                                        Window<T const> in, Piece piece, Change change = {}) {
  block.threads(piece.rows, piece.columns,
                [&](unsigned x, unsigned y) { tile.columns[y][x] = change(in.at(x, y)); });
}

// `out` gets the transpose of the piece.
template <class T, unsigned edge>
VX_DEVICE void iCopySharedMemoryToOutput(device::ThreadBlock const& block, Window<T> out,
                                         Tile<T, edge> const& tile, Piece piece) {
  block.threads(piece.columns, piece.rows,
                [&](unsigned x, unsigned y) { device::storeStreaming(&out.at(x, y), tile.columns[x][y]); });
}

// Both copies, with both barriers.
template <unsigned edge, class T, class Change = Unchanged>
VX_DEVICE void transposePiece(device::ThreadBlock const& block, Window<T> out, Window<T const> in,
                              Piece piece, Change change = {}) {
  auto& tile = block.shared<Tile<T, edge>>();
  iCopyInputToSharedMemory(block, tile, in, piece, change);
  block.barrier();
  iCopySharedMemoryToOutput(block, out, tile, piece);
  block.barrier();
}

}  // namespace gpuruntime::tiles
