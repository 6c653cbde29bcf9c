// Short forms for the arrays that the results consist of.
//
// The arrays belong to the running host call until they are stored, so an error leaks none. Null stands for
// an empty field or cell.

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/arrays/matrix.hpp"

namespace cfront::build {

struct Field {
  char const* name;
  qxArray* value;
};

// A 1-by-1 struct.
qxArray* record(std::span<Field const> fields);
inline qxArray* record(std::initializer_list<Field> fields) { return record(std::span(fields)); }

// Null for an empty text.
qxArray* text(std::string_view utf8);

inline qxArray* flag(bool value) { return qxCreateLogicalScalar(value); }
inline qxArray* number(std::uint32_t value) { return matrix::to_vexor(matrix::scalar(value)); }

// An N-by-1 array of T: the value of each item.
template <class T, class Items, class ValueOf>
qxArray* column(Items const& items, ValueOf valueOf) {
  qxArray* const array = qxCreateNumericMatrix(items.size(), 1, matrix::class_id<T>, qxREAL);
  auto slot = matrix::real<T>(array).begin();
  for (auto const& item : items) *slot++ = static_cast<T>(std::invoke(valueOf, item));
  return array;
}

// An N-by-1 cell: the array of each item.
template <class Items, class ArrayOf = std::identity>
qxArray* cells(Items const& items, ArrayOf arrayOf = {}) {
  qxArray* const array = qxCreateCellMatrix(items.size(), 1);
  qxSize index = 0;
  for (auto const& item : items) qxSetCell(array, index++, arrayOf(item));
  return array;
}

}  // namespace cfront::build
