#include "gpukernels/elmath/diagonal.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

using device::asWords;
using device::Word;
using std::ptrdiff_t;

namespace {

VX_DEVICE size_t computeMatrixElementIndex(size_t i, size_t rows, ptrdiff_t k) {
  auto const offset = static_cast<size_t>(k);
  return k > 0 ? (i + offset) * rows + i : i * (rows + 1) - offset;
}

template <class T>
struct DiagVecToMatKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* matrix, T const* vector, size_t rows,
                              ptrdiff_t k) {
    if (!it.isInside()) return;
    matrix[computeMatrixElementIndex(it.index, rows, k)] = vector[it.index];
  }
};

template <class T>
struct DiagMatToVecKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* vector, T const* matrix, size_t rows,
                              ptrdiff_t k) {
    if (!it.isInside()) return;
    vector[it.index] = matrix[computeMatrixElementIndex(it.index, rows, k)];
  }
};

}  // namespace

template <class T>
void DiagVecToMat::Invoker<T>::operator()(cudaStream_t stream, T* matrix, T const* vector, size_t rows,
                                          ptrdiff_t k, size_t n) const {
  elementwise::launchWithDeviceFunctor<DiagVecToMatKernel<Word<T>>>(stream, n, asWords(matrix),
                                                                    asWords(vector), rows, k);
}

template <class T>
void DiagMatToVec::Invoker<T>::operator()(cudaStream_t stream, T* vector, T const* matrix, size_t rows,
                                          ptrdiff_t k, size_t n) const {
  elementwise::launchWithDeviceFunctor<DiagMatToVecKernel<Word<T>>>(stream, n, asWords(vector),
                                                                    asWords(matrix), rows, k);
}

VX_INSTANTIATE(DiagVecToMat, VX_ALL_TYPES)
VX_INSTANTIATE(DiagMatToVec, VX_ALL_TYPES)

}  // namespace gpuruntime
