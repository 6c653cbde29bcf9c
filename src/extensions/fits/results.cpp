/*
 * Wraps the library's numbers, strings and file addresses in new host arrays, with 64-bit integers
 * where each digit counts and doubles for plain counts.
 */
#include "extensions/fits/results.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/arrays/matrix.hpp"

namespace fitsext {

qxArray* pack_up_handle(fitsfile* file) {
  return matrix::to_vexor(matrix::scalar(reinterpret_cast<std::uint64_t>(file)));
}

qxArray* pack_up_int64(long long value) { return matrix::to_vexor(matrix::scalar<std::int64_t>(value)); }

qxArray* pack_up_empty(qxClassID id) { return qxCreateNumericArray(0, nullptr, id, qxREAL); }

// A double holds whole numbers exactly up to 2^53: 9007199254740993 would come back as
// 9007199254740992.
qxArray* pack_up_count(long long value) { return qxCreateDoubleScalar(static_cast<double>(value)); }

qxArray* pack_up_row(std::span<long long const> values) {
  qxArray* const row = qxCreateDoubleMatrix(1, values.size(), qxREAL);
  std::copy(values.begin(), values.end(), matrix::real<double>(row).begin());
  return row;
}

// Each pointer must lead to text that ends in a null character.
qxArray* pack_up_cellstring(std::span<char* const> strings) {
  qxArray* const cell = qxCreateCellMatrix(1, strings.size());
  for (qxSize i = 0; i < strings.size(); ++i) qxSetCell(cell, i, qxCreateString(strings[i]));
  return cell;
}

}  // namespace fitsext
