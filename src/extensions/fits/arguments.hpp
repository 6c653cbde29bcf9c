// From host arrays to the library's arguments.
//
// Nothing is read before it is known to be there. A missing argument is the host's error for too few inputs;
// a wrong class or a sparse array is unhandledClass; an empty array where a number is wanted, a number out of
// range and NaN for an integer are argumentOutOfBounds.

#pragma once

#include <fitsio.h>

#include <span>
#include <string>
#include <vector>

#include "platform/arrays/array.hpp"

namespace fitsext {

class Arguments {
 public:
  explicit Arguments(std::span<qxArray const* const> arrays) : arrays_(arrays) {}

  qxArray const* operator[](std::size_t index) const;

 private:
  std::span<qxArray const* const> arrays_;
};

// The open file that a handle stands for; anything else is invalidFilePointer.
fitsfile* unpack_fitsfile_pointer(qxArray const* array);
// The same, for a file that the operation changes: it must not be open for reading only.
fitsfile* unpack_writable_file(qxArray const* array);

// The first element. Integers are truncated toward zero.
int unpack_int(qxArray const* array);
long long unpack_int64(qxArray const* array);
float unpack_single(qxArray const* array);
double unpack_double(qxArray const* array);

// All elements of a double array, or exactly its first `count`, each truncated toward zero.
std::vector<long> unpack_vector(qxArray const* array);
std::vector<long> unpack_vector(qxArray const* array, std::size_t count);

std::string unpack_string(qxArray const* array);
std::vector<std::string> unpack_cellstring(qxArray const* array);
// The pointers are valid for as long as the strings are.
std::vector<char*> strings_to_char_ptrs(std::vector<std::string>& strings);

// Requires a full numeric, logical or char array: one whose data is its elements.
void require_plain(qxArray const* array);

// The library takes what it writes through pointers to non-const, but leaves it as it is.
template <class T>
T* data_to_write(qxArray const* array) {
  return static_cast<T*>(const_cast<void*>(qxGetData(array)));
}

// The length of a list, as the library takes it.
int list_length(std::size_t size);

}  // namespace fitsext
