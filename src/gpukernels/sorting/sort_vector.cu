#include "gpukernels/sorting/sort.hpp"
#include "gpukernels/sorting/sort_by_value.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

using sorting::Zeros;

template <class T>
void sortVectorData(T* values, size_t n, bool ascending) {
  sorting::sortByValue<Zeros::NegativeFirst>(n, ascending, values);
}

template <class T>
void sortVectorDataAndIndex(T* values, double* indices, size_t n, bool ascending) {
  sorting::sortByValue<Zeros::Equal>(n, ascending, values, indices);
}

}  // namespace

template <class T>
void SortVector::Invoker<T>::operator()(T* values, double* indices, size_t n, bool ascending) const {
  if (indices) return sortVectorDataAndIndex(values, indices, n, ascending);
  sortVectorData(values, n, ascending);
}

template <class T>
void SimpleSort::Invoker<T>::operator()(T* values, size_t n) const {
  sorting::radixSort(values, sorting::NoPayload(), n);
}

VX_INSTANTIATE(SortVector, VX_SORT_TYPES)
VX_INSTANTIATE(SimpleSort, (double))

}  // namespace gpuruntime
