// What both bundles need to get at the elements of host arrays.

#pragma once

#include <cstddef>

#include "platform/arrays/matrix.hpp"

namespace binning {

// Full arrays of at least this many elements are spread over the worker threads.
inline constexpr std::size_t kParallelThreshold = 8000;

// A full, real double array of zeros with the dimensions of `x`.
inline qxArray* createZerosLike(qxArray const* x) {
  auto const dims = qxGetDimensions(x);
  return qxCreateNumericArray(dims.size(), dims.data(), qxDOUBLE_CLASS, qxREAL);
}

// The same without the zeros, for an output whose every element is written. Memory that the allocator hands
// out again must otherwise be cleared first, on one thread: bin indices of 1.6 x 10^6 elements took 0.7 to
// 0.9 ms less without.
inline qxArray* createUnsetLike(qxArray const* x) {
  auto const dims = qxGetDimensions(x);
  return qxCreateUninitNumericArray(dims.size(), dims.data(), qxDOUBLE_CLASS, qxREAL);
}

// Calls visit(position, value) for each stored element of a sparse double array. The position is the one that
// the element has in a full array.
template <class Visitor>
void forEachStored(qxArray const* x, Visitor visit) {
  auto const values = matrix::real<double>(x);
  auto const rows = qxGetSparseRows(x);
  auto const starts = qxGetSparseColumnStarts(x);
  std::size_t const height = qxGetM(x);
  std::size_t const width = qxGetN(x);
  for (std::size_t column = 0; column < width; ++column) {
    for (std::size_t i = starts[column]; i < starts[column + 1]; ++i)
      visit(column * height + rows[i], values[i]);
  }
}

// An array in a given class: the array itself if it has that class, and otherwise a copy that this object
// owns.
class Converted {
 public:
  Converted(qxArray const* array, qxClassID id) : array_(array) {
    if (qxGetClassID(array) != id) copy_ = matrix::adopt(qxMustBe(array, id));
  }

  qxArray const* get() const { return copy_ ? copy_.get() : array_; }

 private:
  qxArray const* array_;
  matrix::unique_array copy_;
};

}  // namespace binning
