// Sorts the whole array by value, and then by column: the second sort is stable, so each column stays in
// order.

#include "gpukernels/sorting/sort.hpp"
#include "gpukernels/sorting/sort_by_value.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

using namespace sorting;

template <Zeros zeros, class T, class... Carried>
void twoStepSort(size_t n, bool ascending, int* columns, T* values, Carried*... carried) {
  sortByValue<zeros>(n, ascending, values, carried..., columns);
  stableSort(columns, asPayload(device::asWords(values), carried...), n);
}

template <class T>
void sortMatrixData(T* values, int* columns, size_t n, bool ascending) {
  twoStepSort<Zeros::NegativeFirst>(n, ascending, columns, values);
}

template <class T>
void sortMatrixDataAndIndex(T* values, double* indices, int* columns, size_t n, bool ascending) {
  twoStepSort<Zeros::Equal>(n, ascending, columns, values, indices);
}

}  // namespace

template <class T>
void SortMatrix::Invoker<T>::operator()(T* values, double* indices, int* columns, size_t n,
                                        bool ascending) const {
  if (indices) return sortMatrixDataAndIndex(values, indices, columns, n, ascending);
  sortMatrixData(values, columns, n, ascending);
}

VX_INSTANTIATE(SortMatrix, VX_SORT_TYPES)

}  // namespace gpuruntime
