#include "gpukernels/filter/add_subarray.hpp"

#include "gpukernels/filter/plain_arithmetic.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

// The two arrays as matrices, whose columns end with the first dimension in which the shapes differ.
struct Folded {
  size_t smallRows = 1, smallColumns = 1, bigRows = 1;
};

Folded fold(size_t const* bigDims, size_t const* smallDims, size_t ndims) {
  Folded folded;
  size_t dim = 0;
  for (bool alike = true; alike && dim < ndims; ++dim) {
    folded.smallRows *= smallDims[dim];
    folded.bigRows *= bigDims[dim];
    alike = smallDims[dim] == bigDims[dim];
  }
  for (; dim < ndims; ++dim) folded.smallColumns *= smallDims[dim];
  return folded;
}

template <class T>
struct AddSubarrayKernel {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T* big, T const* small, size_t bigRows) {
    if (!it.isInside()) return;
    T& element = big[it.x + it.y * bigRows];
    element = gpucommon::plain::add(element, small[it.linearIndex()]);
  }
};

}  // namespace

template <class T>
void AddSubarrayInPlace::Invoker<T>::operator()(cudaStream_t stream, T* big, size_t const* bigDims,
                                                size_t ndims, T const* small, size_t const* smallDims,
                                                size_t) const {
  Folded const folded = fold(bigDims, smallDims, ndims);
  elementwise2d::launchWithDeviceFunctor<AddSubarrayKernel<T>>(stream, folded.smallRows, folded.smallColumns,
                                                               big, small, folded.bigRows);
}

VX_INSTANTIATE(AddSubarrayInPlace, VX_FLOAT_TYPES)

}  // namespace gpuruntime
