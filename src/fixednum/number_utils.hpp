// Moves fixed-point numbers between host arrays, values of the class system and the core's objects.
//
// As a host array, a number of any shape is a 1-by-1 "fixed.BinaryScaling" object that owns it, and a cast a
// 1-by-1 "fixed.Cast". New arrays and new numbers belong to the caller; wrapping passes a number to its
// object, also if it fails. Errors are those of the catalogue "fixed:fi". Use it on the interpreter's thread.

#pragma once

#include <vector>

#include "platform/fixedcore/cast.hpp"
#include "platform/objects/types.hpp"

class VX_EXPORT VCOSNumberUtils {
 public:
  using Number = FXPCORE::Number;
  using Cast = FXPCORE::Cast;

  // ---- The classes. Both act only until they have succeeded once.

  static void declareClasses();
  // Makes the class system load "embedded.fi".
  static void loadFiClasses();

  // "RoundModeEnum" and "OverflowModeEnum", registered at first use.
  static vcos::COSDataTypePtr getRoundModeEnum();
  static vcos::COSDataTypePtr getOverflowModeEnum();

  // ---- Objects. Only the first element of an array is looked at.

  // Whether its class is named "BinaryScaling", in whatever package.
  static bool isQxFixedBinaryScaling(qxArray const* array);
  static bool isCosValueFixedBinaryScaling(vcos::COSValue value);
  // Never null; it stays the object's.
  static Number* getNumberFromQxArray(qxArray const* array);
  static Number* getNumberFromCOSValue(vcos::COSValue value);
  static qxArray* createQxArrayCOSValueFromNumber(Number* number);
  static qxArray* createQxArrayCOSValueFromCast(Cast* cast);
  // Destroys the number that the object kept, which must be another one.
  static void setNumberIntoQxArrayCOSValue(Number* number, vcos::COSValue const& value);
  static void deleteNumberInCOSValue(vcos::COSValue const& value);

  // ---- Values as new arrays of the number's shape

  static qxArray* getQxRWDoubleValues(Number* number);
  static qxArray* getQxSIDoubleValues(Number* number);
  static qxArray* getQxRWSingleValues(Number* number);
  // In the smallest integer class that holds them; beyond 64 bits as doubles, with a warning.
  static qxArray* getQxStoredIntegerIntValues(Number* number);

  // ---- The accessors of properties. Setters cut doubles off toward zero, and refuse those out of range.

  static double getNumberOfElements(Number* number);
  static void setNumberOfElements(Number* number, double count);
  static double getNDims(Number* number);
  static void setNDims(Number* number, double ndims);
  static qxArray* getDims(Number* number);
  // Real doubles, one for each dimension that the number has.
  static void setDims(Number* number, qxArray* dims);
  static void releaseDims(Number* number, qxArray* dims);
  static double getWordLengthAsDouble(Number* number);
  static void setWordLengthFromDouble(Number* number, double wordLength);
  static double getFixedExponentAsDouble(Number* number);
  static void setFixedExponentFromDouble(Number* number, double exponent);
  static int getIsComplex(Number* number);
  // It leaves zeros.
  static void setIsComplex(Number* number, int complex);
  static fxpModeRounding_tag getRoundingMethod(Cast* cast);
  static void setRoundingMethod(Cast* cast, fxpModeRounding_tag rounding);
  static fxpModeOverflow_tag getOverflowAction(Cast* cast);
  static void setOverflowAction(Cast* cast, fxpModeOverflow_tag overflow);

  // The raw buffer. Beyond 64 bits it is uint64, with the words of an element down the first dimension.
  static qxArray* getQxSIArray(Number* number);
  // Cuts off and wraps. The number takes the array's shape only if the element counts differ. An array that
  // is not numeric is ignored.
  static void setQxSIArray(Number* number, qxArray* array);
  static void releaseQxSIArray(Number* number, qxArray* array);

  static qxArray* getHexValue(Number* number);
  // Only prints "TBD".
  static void setHexValue(Number* number, qxArray* text);
  static void releaseHexValue(Number* number, qxArray* text);

  // ---- Arguments

  // One whole number: numeric, logical or fixed-point. Of an integer class, the low 32 bits count.
  static std::int32_t getInt32ScalarValueFromQxArray(qxArray const* array);
  static qxArray* checkAndReturnNumericQxArrayFromCOSValue(vcos::COSValue const& value);
  // The real parts, then any imaginary parts, of a numeric or logical array. T is int, bool or double.
  template <class T>
  static std::vector<T> createStdVectorFromQxArray(qxArray const* array);

  // ---- New numbers

  // Quantises a numeric or logical array, by way of doubles.
  static Number* createNumberFromQxArrayValue(qxArray const* array, fxpDataTypeProp const& type,
                                              fxpModeRounding_tag rounding, fxpModeOverflow_tag overflow);
  // The result of an assignment, in the shape of `map`. An entry k of the map takes element k of `old`, -k
  // element k of the right side, and 0 a zero. `old`, unless null, gives the type, and is destroyed in its
  // `owner`, which is left without a number.
  static Number* subsasgnAndGrow(Number* old, qxArray const* map, vcos::COSValue const& owner,
                                 vcos::COSValue rightSide);
};

// The stored integers as a char matrix, with the number's rows and with its pages side by side.
VX_EXPORT qxArray* num2Base(FXPCORE::Number const& number, int base);
