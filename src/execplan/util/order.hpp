// Comparing and sorting.

#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace tsexec::execspec::util {

// -1, 0 or 1.
template <class T>
int compare(T const& a, T const& b) {
  return a < b ? -1 : b < a;
}

struct CompareObjectOfPtr {
  template <class T>
  bool operator()(T const* a, T const* b) const {
    return *a < *b;
  }
};

namespace detail {

template <class Iterator, class Less>
void mergeSort(Iterator first, Iterator last, Less less) {
  if (last - first < 2) return;
  Iterator right = first + (last - first) / 2;
  mergeSort(first, right, less);
  mergeSort(right, last, less);
  if (!less(*right, *(right - 1))) return;

  std::vector<std::iter_value_t<Iterator>> const leftHalf(first, right);
  for (auto left = leftHalf.begin(); left != leftHalf.end(); ++first) {
    *first = right != last && less(*right, *left) ? *right++ : *left++;
  }
}

}  // namespace detail

// A stable sort that yields a permutation whatever `less` answers, and takes linear time after an append. The
// standard sorts need a strict weak order, which neither tasks (their order can be cyclic) nor rates (theirs
// has a tolerance) have.
template <class T, class Less = std::less<>>
void mergeSort(std::vector<T>& values, Less less = {}) {
  detail::mergeSort(values.begin(), values.end(), less);
}

}  // namespace tsexec::execspec::util
