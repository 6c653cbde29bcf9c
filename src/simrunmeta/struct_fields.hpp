// Reads the fields of a constructor's struct from its first element. A null or empty struct has no fields.
// The caller owns the texts and arrays, which are copies.

#pragma once

#include "platform/arrays/array.hpp"

// Null if the field is missing or is not char.
char* getStringFieldFromStruct(qxArray const* fields, char const* name);

// Null if the field is missing.
qxArray* copyqxFieldFromStruct(qxArray const* fields, char const* name);

// The field's first element, truncated toward zero and saturated. 0 if that is NaN, or if the field is
// missing, empty or not numeric.
int getIntFieldFromStruct(qxArray const* fields, char const* name);
