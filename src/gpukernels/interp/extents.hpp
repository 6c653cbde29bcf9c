// Array extents in constant memory. A source file has its own arrays, and fills one just before the launch
// that reads it.

#pragma once

#include <iostream>

#include "gpukernels/interp/conventions.hpp"

namespace gpuruntime::interp {

using Extents = size_t[maxDimensions];

// Queues the copy. It fails for more extents than fit.
inline bool copyExtents(Extents& symbol, size_t const* extents, size_t count, cudaStream_t stream) {
  return cudaMemcpyToSymbolAsync(symbol, extents, count * sizeof(size_t), 0, cudaMemcpyHostToDevice,
                                 stream) == cudaSuccess;
}

// Likewise, but a failure also prints the notice on standard output.
inline bool copyExtents(Extents& symbol, size_t const* extents, size_t count, cudaStream_t stream,
                        char const* notice) {
  bool const copied = copyExtents(symbol, extents, count, stream);
  if (!copied) std::cout << notice << std::endl;
  return copied;
}

// The distance between neighbours along `dim`, in an array of fewer than 2^32 elements.
VX_HOST_DEVICE unsigned getStride(size_t const* extents, size_t dim) {
  unsigned stride = 1;
  for (size_t d = 0; d < dim; ++d) stride *= static_cast<unsigned>(extents[d]);
  return stride;
}

// The index along `dim` of element i of such an array.
VX_DEVICE unsigned computeCoordFromLinIdx(size_t i, size_t const* extents, size_t dim) {
  return static_cast<unsigned>(i) / getStride(extents, dim) % static_cast<unsigned>(extents[dim]);
}

}  // namespace gpuruntime::interp
