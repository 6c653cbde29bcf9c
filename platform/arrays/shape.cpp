// Classes and dimensions.

#include <functional>
#include <numeric>

#include "platform/arrays/representation.hpp"
#include "platform/foundation/exceptions.hpp"

namespace matrix {

void raise(char const* key, std::string text) {
  throw fl::except::HostError(std::string("Vexor:array:") + key, std::move(text));
}

void detail::error_wrong_class(qxClassID found, char const* wanted) {
  raise("wrongClass",
        std::string("Expected a ") + wanted + " array, but its class is " + qxClassNameFromID(found) + ".");
}

qxSize checkedProduct(qxSize a, qxSize b) {
  qxSize product = 0;
  if (__builtin_mul_overflow(a, b, &product)) raise("tooLarge", "The array would be too large to address.");
  return product;
}

qxSize checkedVectorSize(qxSize count, qxSize elementSize) {
  checkedProduct(count, 2 * elementSize);  // the byte count of a vector is signed
  return count;
}

void checkIndex(qxSize index, qxSize count) {
  if (index >= count) {
    raise("indexOutOfRange",
          "Index " + std::to_string(index) + " is not below " + std::to_string(count) + ".");
  }
}

Contents shaped(qxClassID id, std::span<qxSize const> dims) {
  Contents contents;
  contents.classId = id;
  contents.dims.assign(dims.begin(), dims.end());
  if (dims.size() < 2) contents.dims.resize(2, dims.size());
  while (contents.dims.size() > 2 && contents.dims.back() == 1) contents.dims.pop_back();

  // From the back, so that the column count cannot overflow unnoticed behind a row count of 0.
  contents.count = std::accumulate(contents.dims.rbegin(), contents.dims.rend(), qxSize{1}, checkedProduct);
  return contents;
}

}  // namespace matrix

using namespace matrix;

qxClassID qxGetClassID(qxArray const* array) { return array->classId; }

char const* qxGetClassName(qxArray const* array) {
  return array->className.empty() ? qxClassNameFromID(array->classId) : array->className.c_str();
}

char const* qxClassNameFromID(qxClassID id) {
  switch (id) {
    case qxCELL_CLASS: return "cell";
    case qxSTRUCT_CLASS: return "struct";
    case qxLOGICAL_CLASS: return "logical";
    case qxCHAR_CLASS: return "char";
    case qxDOUBLE_CLASS: return "double";
    case qxSINGLE_CLASS: return "single";
    case qxINT8_CLASS: return "int8";
    case qxUINT8_CLASS: return "uint8";
    case qxINT16_CLASS: return "int16";
    case qxUINT16_CLASS: return "uint16";
    case qxINT32_CLASS: return "int32";
    case qxUINT32_CLASS: return "uint32";
    case qxINT64_CLASS: return "int64";
    case qxUINT64_CLASS: return "uint64";
    case qxOBJECT_CLASS: return "object";
    case qxRECORD_CLASS: return "record";
    default: return "unknown";
  }
}

bool qxIsNumeric(qxArray const* array) {
  return array->classId >= qxDOUBLE_CLASS && array->classId <= qxUINT64_CLASS;
}

bool qxIsComplex(qxArray const* array) { return array->imag != nullptr; }

bool qxIsSparse(qxArray const* array) { return array->sparse != nullptr; }

std::span<qxSize const> qxGetDimensions(qxArray const* array) { return array->dims; }

qxSize qxGetNumberOfElements(qxArray const* array) { return array->count; }

qxSize qxGetN(qxArray const* array) {
  return std::accumulate(array->dims.begin() + 1, array->dims.end(), qxSize{1}, std::multiplies());
}

bool qxIsRealScalar(qxArray const* array) {
  return array && qxIsNumeric(array) && !qxIsComplex(array) && qxIsScalar(array);
}

bool qxIsLogicalScalar(qxArray const* array) { return array && qxIsLogical(array) && qxIsScalar(array); }

bool qxIsLogicalScalarTrue(qxArray const* array) {
  return qxIsLogicalScalar(array) && qxGetScalar(array) != 0;
}

bool qxIsCharVector(qxArray const* array) {
  if (!array || !qxIsChar(array) || array->dims.size() != 2) return false;
  qxSize const m = array->dims[0];
  qxSize const n = array->dims[1];
  return m == 1 || n == 1 || (m == 0 && n == 0);
}

void qxSetDimensions(qxArray* array, qxSize const* dims, qxSize ndims) {
  Contents reshaped = shaped(array->classId, {dims, ndims});
  if (array->sparse || reshaped.count > array->count) {
    raise("cannotReshape", "Only a full array can be reshaped, and it cannot grow.");
  }
  array->dims = std::move(reshaped.dims);
  array->count = reshaped.count;
}

void qxSetN(qxArray* array, qxSize n) {
  qxSize const dims[] = {qxGetM(array), n};
  qxSetDimensions(array, dims, 2);
}
