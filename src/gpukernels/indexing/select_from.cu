#include "gpukernels/indexing/select_from.hpp"

#include "gpukernels/indexing/subscript_indices.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

template <class S>
struct SelectFromRowsKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, S* out, S const* in,
                              Indices<VectorSubs> columns, size_t m) {
    if (!it.isInside()) return;
    out[it.index] = in[it.index + m * columns[it.index]];
  }
};

template <class S>
struct SelectFromColumnsKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, S* out, S const* in,
                              Indices<VectorSubs> rows, size_t m) {
    if (!it.isInside()) return;
    out[it.index] = in[rows[it.index] + m * it.index];
  }
};

}  // namespace

template <class T>
void SelectFromRows::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, T const* in,
                                            double const* columns, size_t m) const {
  elementwise::launchWithDeviceFunctor<SelectFromRowsKernel<device::Word<T>>>(
      stream, n, device::asWords(out), device::asWords(in), Indices<VectorSubs>(columns), m);
}

template <class T>
void SelectFromColumns::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, T const* in,
                                               double const* rows, size_t m) const {
  elementwise::launchWithDeviceFunctor<SelectFromColumnsKernel<device::Word<T>>>(
      stream, n, device::asWords(out), device::asWords(in), Indices<VectorSubs>(rows), m);
}

VX_INSTANTIATE(SelectFromRows, VX_ALL_TYPES)
VX_INSTANTIATE(SelectFromColumns, VX_ALL_TYPES)

}  // namespace gpuruntime
