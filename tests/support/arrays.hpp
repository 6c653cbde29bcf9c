// Building and comparing host arrays. matrix::scalar, matrix::row and matrix::text make the simplest ones.

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/arrays/matrix.hpp"
#include "platform/runtime/call.hpp"

namespace test {

using Array = matrix::unique_array;
using Dims = std::vector<qxSize>;
using ArrayRef = runtime::Inputs::Borrowed;  // an owned or a plain pointer

// Values are in column order; those that are left out are zero.
template <class T = double>
Array array(Dims const& dims, std::vector<std::type_identity_t<T>> const& real = {}) {
  Array result = matrix::create<T>(dims, {});
  auto const data = matrix::real<T>(result.get());
  std::copy_n(real.begin(), std::min(real.size(), data.size()), data.begin());
  return result;
}

template <class T = double>
Array complexArray(Dims const& dims, std::vector<std::type_identity_t<T>> const& real,
                   std::vector<std::type_identity_t<T>> const& imag) {
  Array result =
      matrix::adopt(qxCreateNumericArray(dims.size(), dims.data(), matrix::class_id<T>, qxCOMPLEX));
  qxSize const count = qxGetNumberOfElements(result.get());
  std::copy_n(real.begin(), std::min(real.size(), count), matrix::real<T>(result.get()).begin());
  std::copy_n(imag.begin(), std::min(imag.size(), count), matrix::imag<T>(result.get()).begin());
  return result;
}

// The sparse form of a real double or logical matrix.
Array sparse(ArrayRef full);

// These copy what they are given. A cell array is a row unless it has dimensions; a struct is 1-by-1.
Array cell(std::vector<ArrayRef> const& elements, Dims const& dims = {});
Array structure(std::vector<std::pair<char const*, ArrayRef>> const& fields);

Dims dimensions(ArrayRef array);

// The value of a real scalar, and the text of a char array.
inline double number(ArrayRef array) { return qxGetScalar(array.array); }
inline std::string string(ArrayRef array) { return matrix::get_string(array.array); }

// The stored real parts of an array of T's class.
template <class T = double>
std::vector<T> values(ArrayRef array) {
  auto const data = matrix::real<T>(array.array);
  return {data.begin(), data.end()};
}

// For example "double 1x2 [1 2.5]" or "cell 1x1 {char 1x2 'ab'}"; long arrays are cut short.
std::string describe(ArrayRef array);

// Whether class, shape, complexity, sparsity, field order and all values are the same, at every depth. Any
// NaN equals any other, and the two zeros are equal. Use it in EXPECT_TRUE.
testing::AssertionResult sameArray(ArrayRef actual, ArrayRef expected);

}  // namespace test
