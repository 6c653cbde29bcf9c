#include "gpukernels/indexing/find.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/traits.hpp"
#include "platform/device/access.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {
namespace {

// Which of the elements that are not zero are wanted.
struct Selection {
  double const* counts;
  size_t k;
  FindFirstLast which;

  bool isValid() const { return which == FindFirst || which == FindLast; }

  // Calls write(entry) with the output entry of element i of n, if it has one.
  template <class T, class Write>
  VX_DEVICE void place(T const* data, size_t i, size_t n, Write write) const {
    if (gpucommon::CUDATraitsDetail::isZeroImpl(device::load(data + i))) return;
    size_t const count = device::truncateTo<size_t>(counts[i]);
    // Wraps if there are fewer than k, so that all are passed over.
    size_t const passedOver = which == FindFirst ? 0 : device::truncateTo<size_t>(counts[n - 1]) - k;
    if (count > passedOver && count - passedOver <= k) write(count - passedOver - 1);
  }
};

template <class T>
struct Find1DKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double* positions, T const* data,
                              Selection selection) {
    if (!it.isInside()) return;
    selection.place(data, it.index, it.numElements,
                    [&](size_t entry) { positions[entry] = static_cast<double>(it.index + 1); });
  }
};

VX_DEVICE void writeSubscripts(cuda::Elementwise2DIterator const& it, double& row, double& col) {
  row = static_cast<double>(it.x + 1);
  col = static_cast<double>(it.y + 1);
}

template <class T>
struct Find2DDevice {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, double* rowsOut, double* colsOut,
                              T const* data, Selection selection) {
    if (!it.isInside()) return;
    selection.place(data, it.linearIndex(), it.nx * it.ny,
                    [&](size_t entry) { writeSubscripts(it, rowsOut[entry], colsOut[entry]); });
  }
};

template <class T>
struct Find2DWithValueDevice {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, double* rowsOut, double* colsOut,
                              T* valuesOut, T const* data, Selection selection) {
    if (!it.isInside()) return;
    selection.place(data, it.linearIndex(), it.nx * it.ny, [&](size_t entry) {
      writeSubscripts(it, rowsOut[entry], colsOut[entry]);
      memcpy(valuesOut + entry, data + it.linearIndex(), sizeof(T));
    });
  }
};

struct FindSparse1DHelperKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double* indicesOut, int const* rows,
                              int const* cols, size_t numRows) {
    if (!it.isInside()) return;
    auto const row = static_cast<size_t>(rows[it.index]), col = static_cast<size_t>(cols[it.index]);
    indicesOut[it.index] = static_cast<double>(row + col * numRows + 1);
  }
};

struct FindSparse2DHelperKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, double* rowsOut, double* colsOut,
                              int const* rows, int const* cols) {
    if (!it.isInside()) return;
    rowsOut[it.index] = rows[it.index] + 1.0;
    colsOut[it.index] = cols[it.index] + 1.0;
  }
};

}  // namespace

template <class T>
void Find1D::Invoker<T>::operator()(cudaStream_t stream, double* positions, T const* data,
                                    double const* counts, size_t k, size_t n, FindFirstLast which) const {
  Selection const selection{counts, k, which};
  if (!selection.isValid()) return;
  elementwise::launchWithDeviceFunctor<Find1DKernel<T>>(stream, n, positions, data, selection);
}

template <class T>
void Find2DWithValue::Invoker<T>::operator()(cudaStream_t stream, double* rowsOut, double* colsOut,
                                             T* valuesOut, T const* data, double const* counts, size_t k,
                                             size_t rows, size_t cols, FindFirstLast which) const {
  Selection const selection{counts, k, which};
  if (!selection.isValid()) return;
  elementwise2d::launchWithDeviceFunctor<Find2DWithValueDevice<T>>(stream, rows, cols, rowsOut, colsOut,
                                                                   valuesOut, data, selection);
}

template <class T>
void Find2D::Invoker<T>::operator()(cudaStream_t stream, double* rowsOut, double* colsOut, T const* data,
                                    double const* counts, size_t k, size_t rows, size_t cols,
                                    FindFirstLast which) const {
  Selection const selection{counts, k, which};
  if (!selection.isValid()) return;
  elementwise2d::launchWithDeviceFunctor<Find2DDevice<T>>(stream, rows, cols, rowsOut, colsOut, data,
                                                          selection);
}

void FindSparse1DConvertCoordsHelper::Invoker::operator()(cudaStream_t stream, double* indicesOut,
                                                          int const* rows, int const* cols, size_t n,
                                                          size_t numRows) const {
  elementwise::launchWithDeviceFunctor<FindSparse1DHelperKernel>(stream, n, indicesOut, rows, cols, numRows);
}

void FindSparse2DRectifyCoordsHelper::Invoker::operator()(cudaStream_t stream, double* rowsOut,
                                                          double* colsOut, int const* rows, int const* cols,
                                                          size_t n) const {
  elementwise::launchWithDeviceFunctor<FindSparse2DHelperKernel>(stream, n, rowsOut, colsOut, rows, cols);
}

VX_INSTANTIATE(Find1D, VX_ALL_TYPES)
VX_INSTANTIATE(Find2DWithValue, VX_ALL_TYPES)
VX_INSTANTIATE(Find2D, VX_ALL_TYPES)

}  // namespace gpuruntime
