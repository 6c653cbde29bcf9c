/*
 * Looks a field up by name in a struct's element 0 and converts it. The text and array getters
 * pass a null for a missing field on to the conversion, while the int getter tests for it first.
 */
#include "simrunmeta/struct_fields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/objects/objdict/data_type.hpp"

namespace {

qxArray const* findField(qxArray const* fields, char const* name) {
  return fields && !qxIsEmpty(fields) ? qxGetField(fields, 0, name) : nullptr;
}

}  // namespace

char* getStringFieldFromStruct(qxArray const* fields, char const* name) {
  return qxCreateCStrFromArray(findField(fields, name), utMalloc);
}

qxArray* copyqxFieldFromStruct(qxArray const* fields, char const* name) {
  UDOwnedValue copy = UDTypeRepository::getType("Vexor array", true)->convert(findField(fields, name));
  return std::get<matrix::unique_array>(copy).release();
}

int getIntFieldFromStruct(qxArray const* fields, char const* name) {
  qxArray const* const field = findField(fields, name);
  if (!field || !qxIsNumeric(field) || qxIsEmpty(field)) return 0;
  double const value = qxGetScalar(field);
  // Must come before the clamp, which lets NaN through.
  if (std::isnan(value)) return 0;
  using Limits = std::numeric_limits<int>;
  // Clamped before the cast, which is undefined outside int's range: 3e9 gives 2147483647, and
  // -2.7 gives -2.
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}
