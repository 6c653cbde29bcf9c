// An output may be one of the inputs, so every kernel reads all of its inputs before it writes.

#include "gpukernels/indexing/sub2ind2sub.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/error_flag.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {
namespace {

using cuda::ElementwiseIterator;

template <class T>
VX_DEVICE T indexOf(T row, T column, size_t numRows) {
  return std::fma(static_cast<T>(numRows), column - 1, row);
}

template <class T>
VX_DEVICE T indexOf(T row, T column, T page, size_t numRows, size_t numColumns) {
  T const columnsBefore = std::fma(static_cast<T>(numColumns), page - 1, column - 1);
  return std::fma(static_cast<T>(numRows), columnsBefore, row);
}

template <class T>
VX_DEVICE bool exceeds(T subscript, size_t extent) {
  return subscript > static_cast<T>(extent);
}

// An index as a place within a slice (a column or a page) and the number of that slice, both counted from 1.
template <class T>
struct Split {
  T within, slice;
};

template <class T>
VX_DEVICE Split<T> split(T index, size_t sliceSize) {
  auto const slicesBefore =
      static_cast<T>(sliceSize == 0 ? 0 : device::truncateTo<size_t>(index - 1) / sliceSize);
  return {index - slicesBefore * static_cast<T>(sliceSize), slicesBefore + 1};
}

template <class T>
struct Sub2Ind2DKernel {
  static VX_DEVICE void apply(ElementwiseIterator const& it, T* index, T const* row, T const* column,
                              size_t numRows) {
    if (!it.isInside()) return;
    index[it.index] = indexOf(row[it.index], column[it.index], numRows);
  }
};

template <class T>
struct Sub2Ind3DKernel {
  static VX_DEVICE void apply(ElementwiseIterator const& it, T* index, T const* row, T const* column,
                              T const* page, size_t numRows, size_t numColumns) {
    if (!it.isInside()) return;
    index[it.index] = indexOf(row[it.index], column[it.index], page[it.index], numRows, numColumns);
  }
};

template <class T>
struct Sub2Ind2DCheckedKernel {
  static VX_DEVICE void apply(ElementwiseIterator const& it, T* index, T const* row, T const* column,
                              size_t numRows, size_t numColumns) {
    if (!it.isInside()) return;
    T const r = row[it.index], c = column[it.index];
    T const linear = indexOf(r, c, numRows);
    index[it.index] = linear;
    if (linear < 1 || exceeds(r, numRows) || exceeds(c, numColumns)) {
      recordError(gpucommon::PtxError::IndexOutOfRange);
    }
  }
};

template <class T>
struct Sub2Ind3DCheckedKernel {
  static VX_DEVICE void apply(ElementwiseIterator const& it, T* index, T const* row, T const* column,
                              T const* page, size_t numRows, size_t numColumns, size_t numPages) {
    if (!it.isInside()) return;
    T const r = row[it.index], c = column[it.index], p = page[it.index];
    T const linear = indexOf(r, c, p, numRows, numColumns);
    index[it.index] = linear;
    if (linear < 1 || exceeds(r, numRows) || exceeds(c, numColumns) || exceeds(p, numPages)) {
      recordError(gpucommon::PtxError::IndexOutOfRange);
    }
  }
};

template <class T>
struct Ind2Sub2DKernel {
  static VX_DEVICE void apply(ElementwiseIterator const& it, T* row, T* column, T const* index,
                              size_t numRows) {
    if (!it.isInside()) return;
    Split<T> const byColumn = split(index[it.index], numRows);
    row[it.index] = byColumn.within;
    column[it.index] = byColumn.slice;
  }
};

template <class T>
struct Ind2Sub3DKernel {
  static VX_DEVICE void apply(ElementwiseIterator const& it, T* row, T* column, T* page, T const* index,
                              size_t numRows, size_t numColumns) {
    if (!it.isInside()) return;
    Split<T> const byPage = split(index[it.index], numRows * numColumns);
    Split<T> const byColumn = split(byPage.within, numRows);
    row[it.index] = byColumn.within;
    column[it.index] = byColumn.slice;
    page[it.index] = byPage.slice;
  }
};

template <class Kernel, class... Args>
void launchChecked(cudaStream_t stream, size_t n, Args... args) {
  runChecked(stream, [&] { return elementwise::launchWithDeviceFunctor<Kernel>(stream, n, args...); });
}

}  // namespace

template <class T>
void Sub2Ind2D::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* index, T const* row, T const* column,
                                       size_t numRows) const {
  elementwise::launchWithDeviceFunctor<Sub2Ind2DKernel<T>>(stream, n, index, row, column, numRows);
}

template <class T>
void Sub2Ind3D::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* index, T const* row, T const* column,
                                       T const* page, size_t numRows, size_t numColumns) const {
  elementwise::launchWithDeviceFunctor<Sub2Ind3DKernel<T>>(stream, n, index, row, column, page, numRows,
                                                           numColumns);
}

template <class T>
void Sub2Ind2DChecked::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* index, T const* row,
                                              T const* column, size_t numRows, size_t numColumns) const {
  launchChecked<Sub2Ind2DCheckedKernel<T>>(stream, n, index, row, column, numRows, numColumns);
}

template <class T>
void Sub2Ind3DChecked::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* index, T const* row,
                                              T const* column, T const* page, size_t numRows,
                                              size_t numColumns, size_t numPages) const {
  launchChecked<Sub2Ind3DCheckedKernel<T>>(stream, n, index, row, column, page, numRows, numColumns,
                                           numPages);
}

int Sub2Ind2DChecked::getErrorFlag(cudaStream_t stream) const { return readErrorFlag(stream); }

int Sub2Ind3DChecked::getErrorFlag(cudaStream_t stream) const { return readErrorFlag(stream); }

template <class T>
void Ind2Sub2D::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* row, T* column, T const* index,
                                       size_t numRows) const {
  elementwise::launchWithDeviceFunctor<Ind2Sub2DKernel<T>>(stream, n, row, column, index, numRows);
}

template <class T>
void Ind2Sub3D::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* row, T* column, T* page,
                                       T const* index, size_t numRows, size_t numColumns) const {
  elementwise::launchWithDeviceFunctor<Ind2Sub3DKernel<T>>(stream, n, row, column, page, index, numRows,
                                                           numColumns);
}

VX_INSTANTIATE(Sub2Ind2D, (double))
VX_INSTANTIATE(Sub2Ind3D, (double))
VX_INSTANTIATE(Sub2Ind2DChecked, (double))
VX_INSTANTIATE(Sub2Ind3DChecked, (double))
VX_INSTANTIATE(Ind2Sub2D, (double))
VX_INSTANTIATE(Ind2Sub3D, (double))

}  // namespace gpuruntime
