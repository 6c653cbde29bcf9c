#include "gpukernels/indexing/permute_rows.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

// Thread (x, y) copies row x of matrix y.
template <class T>
struct BatchPermuteRowsKernel {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T* const* out, T const* const* in,
                              int const* const* perm, size_t cols) {
    if (!it.isInside() || cols == 0) return;
    T* const to = out[it.y] + it.x;
    T const* const from = in[it.y] + perm[it.y][it.x];
    for (size_t col = 0; col < cols; ++col) to[col * it.nx] = from[col * it.nx];
  }
};

}  // namespace

template <class T>
void BatchPermuteRows::Invoker<T>::operator()(cudaStream_t stream, T* const* out, T const* const* in,
                                              int const* const* perm, size_t rows, size_t cols,
                                              size_t batch) const {
  elementwise2d::launchWithDeviceFunctor<BatchPermuteRowsKernel<T>>(stream, rows, batch, out, in, perm, cols);
}

VX_INSTANTIATE(BatchPermuteRows, VX_FLOAT_TYPES)

}  // namespace gpuruntime
