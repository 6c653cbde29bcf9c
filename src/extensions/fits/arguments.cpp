/*
 * Checks host arrays and converts them to plain C++ values, raising an error at the first thing
 * that does not fit. The integer readers go through unpack_double, which settles class and
 * emptiness, and then through truncate, which settles range; vectors share truncate but insist on
 * doubles. Handles are looked up in the registry before use, and the writable variant also tests
 * the access mode.
 */
#include "extensions/fits/arguments.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/library.hpp"
#include "extensions/fits/registry.hpp"
#include "platform/arrays/matrix.hpp"

namespace fitsext {
namespace {

static_assert(sizeof(long) == 8 && sizeof(fitsfile*) == 8, "Vectors and handles hold 64-bit values.");

// Both bounds are excluded, and NaN fails the test. For 64 bits the lower bound rounds to -2^63 itself.
template <class Integer>
Integer truncate(double value) {
  // For int the bounds are -2147483649 and 2147483648, so -2147483648.9 passes and becomes
  // -2147483648. The upper bound is written as -lowest because that power of two is exact as a
  // double, while the largest 64-bit integer is not.
  constexpr auto lowest = static_cast<double>(std::numeric_limits<Integer>::min());
  require_in_bounds(value > lowest - 1 && value < -lowest);
  return static_cast<Integer>(value);
}

}  // namespace

qxArray const* Arguments::operator[](std::size_t index) const {
  if (index >= arrays_.size() || !arrays_[index]) matrix::detail::error_minrhs();
  return arrays_[index];
}

fitsfile* unpack_fitsfile_pointer(qxArray const* array) {
  // A sparse or too short array leaves this null. Whatever the bytes give, the pointer is only
  // looked up, not followed, until the registry knows it.
  fitsfile* file = nullptr;
  // NOLINTBEGIN(bugprone-sizeof-expression): the array holds the bytes of the pointer itself
  if (!qxIsSparse(array) && qxGetNumberOfElements(array) * qxGetElementSize(array) >= sizeof file) {
    std::memcpy(&file, qxGetData(array), sizeof file);
  }
  // NOLINTEND(bugprone-sizeof-expression)
  if (!fits_file_registry.contains(file)) qxErrMsgId(Messages::invalidFilePointer());
  forget_failed_reads(file);
  return file;
}

fitsfile* unpack_writable_file(qxArray const* array) {
  fitsfile* const file = unpack_fitsfile_pointer(array);
  validate_readwrite_op(file);
  return file;
}

int unpack_int(qxArray const* array) { return truncate<int>(unpack_double(array)); }

long long unpack_int64(qxArray const* array) { return truncate<long long>(unpack_double(array)); }

float unpack_single(qxArray const* array) {
  double const value = unpack_double(array);
  // NaN passes, as a float can hold it. 1e39, whose conversion would be undefined, is refused, and
  // so is infinity.
  require_in_bounds(std::isnan(value) || std::abs(value) <= std::numeric_limits<float>::max());
  return static_cast<float>(value);
}

double unpack_double(qxArray const* array) {
  require_plain(array);
  require_in_bounds(!qxIsEmpty(array));
  return qxGetScalar(array);
}

std::vector<long> unpack_vector(qxArray const* array) {
  return unpack_vector(array, qxGetNumberOfElements(array));
}

std::vector<long> unpack_vector(qxArray const* array, std::size_t count) {
  if (!qxIsDouble(array) || qxIsSparse(array)) reject_class(array);
  require_in_bounds(count <= qxGetNumberOfElements(array));
  std::vector<long> values;
  for (double const value : matrix::real<double>(array).first(count)) values.push_back(truncate<long>(value));
  return values;
}

std::string unpack_string(qxArray const* array) {
  if (!qxIsChar(array)) reject_class(array);
  std::string text = matrix::get_string(array);
  text.resize(std::strlen(text.c_str()));  // The library stops at a NUL, so lengths must too.
  return text;
}

std::vector<std::string> unpack_cellstring(qxArray const* array) {
  if (!qxIsCell(array)) reject_class(array);
  std::vector<std::string> strings;
  for (qxSize i = 0; i < qxGetNumberOfElements(array); ++i) {
    qxArray const* const element = qxGetCell(array, i);
    // An element can be null, so that is tested before its class is asked.
    if (!element || !qxIsChar(element)) qxErrMsgId(Messages::badCellString());
    strings.push_back(unpack_string(element));
  }
  return strings;
}

// The pointers lead into the strings' own storage, so growing the vector or changing a string
// afterwards can leave them dangling.
std::vector<char*> strings_to_char_ptrs(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size());
  for (std::string& text : strings) pointers.push_back(text.data());
  return pointers;
}

void require_plain(qxArray const* array) {
  if (!qxGetData(array) || qxIsSparse(array)) reject_class(array);
}

int list_length(std::size_t size) {
  // A size of 2147483648 is refused here; a bare cast would make it negative.
  require_in_bounds(std::in_range<int>(size));
  return static_cast<int>(size);
}

}  // namespace fitsext
