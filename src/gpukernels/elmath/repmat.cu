#include "gpukernels/elmath/repmat.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/device_properties.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

using device::asWords;
using device::Word;

namespace {

// x is the row, y the copy and z the column.
template <class T>
struct RepmatMatrixRowsKernel {
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it, T* out, T const* in) {
    if (!it.isInside()) return;
    out[it.linearIndex()] = in[it.x + it.z * it.nx];
  }
};

// x is the copy downwards, y the element and z the copy to the right.
template <class T>
struct RepmatRowVectorKernel {
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it, T* out, T const* in) {
    if (!it.isInside()) return;
    out[it.linearIndex()] = in[it.y];
  }
};

// x is the element and y the copy.
template <class T>
struct RepmatColumnVectorKernel {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T* out, T const* in) {
    if (!it.isInside()) return;
    out[it.linearIndex()] = in[it.x];
  }
};

// These operations report an unusable device even when their output is empty, which a launch does not.
void requireDevice() { util::getCurrentDeviceProperties(); }

}  // namespace

template <class T>
void RepmatMatrixRows::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t rows,
                                              size_t columns, size_t copies) const {
  requireDevice();
  elementwise3d::launchWithDeviceFunctor<RepmatMatrixRowsKernel<Word<T>>>(stream, rows, copies, columns,
                                                                          asWords(out), asWords(in));
}

template <class T>
void RepmatRowVector::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t length,
                                             size_t rowCopies, size_t columnCopies) const {
  requireDevice();
  elementwise3d::launchWithDeviceFunctor<RepmatRowVectorKernel<Word<T>>>(
      stream, rowCopies, length, columnCopies, asWords(out), asWords(in));
}

template <class T>
void RepmatColumnVector::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t length,
                                                size_t copies) const {
  requireDevice();
  elementwise2d::launchWithDeviceFunctor<RepmatColumnVectorKernel<Word<T>>>(stream, length, copies,
                                                                            asWords(out), asWords(in));
}

VX_INSTANTIATE(RepmatMatrixRows, VX_ALL_TYPES)
VX_INSTANTIATE(RepmatRowVector, VX_ALL_TYPES)
VX_INSTANTIATE(RepmatColumnVector, VX_ALL_TYPES)

}  // namespace gpuruntime
