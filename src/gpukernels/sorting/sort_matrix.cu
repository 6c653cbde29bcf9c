// Sorts the whole array by value, and then by column: the second sort is stable, so each column stays in
// order.

#include "gpukernels/sorting/sort.hpp"
#include "gpukernels/sorting/sort_by_value.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

template <class T>
void SortMatrix::Invoker<T>::operator()(T* values, double* indices, int* columns, size_t n,
                                        bool ascending) const {
  using namespace sorting;
  if (indices) {
    sortByValue<Zeros::Equal>(n, ascending, values, indices, columns);
    stableSort(columns, zip(device::asWords(values), indices), n);
  } else {
    sortByValue<Zeros::NegativeFirst>(n, ascending, values, columns);
    stableSort(columns, device::asWords(values), n);
  }
}

VX_INSTANTIATE(SortMatrix, VX_SORT_TYPES)

}  // namespace gpuruntime
