// Reading sizes, data types and modes out of arguments. Whatever is out of range is an error.

#pragma once

#include "fixednum/common.hpp"

namespace fixednum {

inline bool isFullNumericOrLogical(qxArray const* array) {
  return (qxIsNumeric(array) || qxIsLogical(array)) && !qxIsSparse(array);
}

// The real part of a numeric, logical or fixed-point scalar.
double readScalar(qxArray const* array);

// These cut off toward zero.
std::int32_t toInt32(double value);
std::size_t toCount(double value);
int toWordLength(double value);
int toFixedExponent(double fractionLength);

// A real double array of sizes, or the error "DimAgree".
std::vector<std::size_t> readSizes(qxArray const* array);

// From three inputs: signed (anything but 0), word length and fraction length. Fractions are cut off.
fxpDataTypeProp readDataType(COSValue const* inputs);

fxpModeRounding_tag readRounding(qxArray const* name);
fxpModeOverflow_tag readOverflow(qxArray const* name);

}  // namespace fixednum
