#include "gpukernels/elmath/matrix_power.hpp"

#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/scalar_math.hpp"

namespace gpuruntime {
namespace {

using gpucommon::scalarmath::elementPower;
using gpucommon::scalarmath::elementProduct;

// There is a block for each column.
using Block = cuda::Block<cuda::FixedNumBlocksIterator>;

template <class T>
VX_DEVICE void scaleColumn(Block const& block, T* out, T const* v, T factor) {
  size_t const n = block.numBlocks;
  size_t const end = (block.blockIndex + 1) * n;
  for (size_t start = end - n; start < end; start += block.size()) {
    block.threads(end - start, [&](unsigned t) { out[start + t] = elementProduct(v[start + t], factor); });
  }
}

template <class T>
struct MPowerMatrixScalarKernel {
  static VX_DEVICE void apply(Block const& block, T* out, T const* v, T const* lambda, T s) {
    scaleColumn(block, out, v, elementPower(lambda[block.blockIndex], s));
  }
};

template <class T>
struct MPowerScalarMatrixKernel {
  static VX_DEVICE void apply(Block const& block, T* out, T const* v, T const* lambda, T s) {
    scaleColumn(block, out, v, elementPower(s, lambda[block.blockIndex]));
  }
};

}  // namespace

template <class T>
void MPowerMatrixScalar::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* v, T const* lambda, T s,
                                                size_t n) const {
  fixednumblocks::launchWithDeviceFunctor<MPowerMatrixScalarKernel<T>>(stream, n, out, v, lambda, s);
}

template <class T>
void MPowerScalarMatrix::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* v, T const* lambda, T s,
                                                size_t n) const {
  fixednumblocks::launchWithDeviceFunctor<MPowerScalarMatrixKernel<T>>(stream, n, out, v, lambda, s);
}

VX_INSTANTIATE(MPowerMatrixScalar, VX_FLOAT_TYPES)
VX_INSTANTIATE(MPowerScalarMatrix, VX_FLOAT_TYPES)

}  // namespace gpuruntime
