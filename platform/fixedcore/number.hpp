// An array of fixed-point values, real or complex, with a data type and the modes that bring values into it.
//
// Results. Every result is computed exactly and then rounded once. NaN becomes 0. An infinity and a division
// by zero saturate by their sign in either overflow mode, and 0/0 is 0. Of two operands one may be a scalar;
// other differences in size are the error "FixedPointCore:number:ArrayDimMustAgree".
//
// Buffer. Elements lie in column order, the imaginary part of each behind its real part. A part is an integer
// of 1, 2, 4 or 8 bytes, or beyond 64 bits a row of 64-bit words, the lowest first; its spare bits repeat the
// sign. Doubles and scaled doubles are stored as doubles, singles as floats, booleans as bytes.
//
// Errors go through the client (see client.hpp), and leave the number as it was. A number may be read by
// several threads at once if its client allows that.

#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/fixedcore/client.hpp"

namespace FXPCORE {

class VX_EXPORT Number {
 public:
  using Client = FxpCoreClientInterface;
  using Rounding = fxpModeRounding_tag;
  using Overflow = fxpModeOverflow_tag;
  using Shape = std::span<std::size_t const>;

  // ---- Making

  Number(double value, fxpDataTypeProp const&, Client&, Rounding, Overflow);
  // These two make rows. With `complex`, the values are `count` pairs.
  Number(double const* values, fxpDataTypeProp const&, Client&, std::size_t count, Rounding, Overflow,
         bool complex);
  Number(double const* real, double const* imag, fxpDataTypeProp const&, Client&, std::size_t count, Rounding,
         Overflow);
  // Zeros.
  Number(std::size_t count, std::size_t ndims, std::size_t const* dims, fxpDataTypeProp const&, Client&,
         Rounding, Overflow, bool complex);
  // The values of `source`, brought into another type.
  Number(Number const& source, fxpDataTypeProp const&, Rounding, Overflow);

  // Zeros with this number's client and modes.
  Number zeros(Shape shape, fxpDataTypeProp const&, bool complex) const;
  Number zeros(Shape shape) const { return zeros(shape, type_, complex_); }

  // ---- Type and modes

  fxpDataTypeProp const& getDataType() const { return type_; }
  Client& getFxpClient() const { return *client_; }
  Rounding getRoundMode() const { return rounding_; }
  Overflow getOverflowMode() const { return overflow_; }

  bool isFixed() const { return type_.mode == FXP_DT_FIXED; }
  bool isScaledDouble() const { return type_.mode == FXP_DT_SCALED_DOUBLE; }
  bool isDouble() const { return type_.mode == FXP_DT_DOUBLE; }
  bool isSingle() const { return type_.mode == FXP_DT_SINGLE; }
  bool isBoolean() const { return type_.mode == FXP_DT_BOOLEAN; }
  bool hasStoredIntegers() const { return isFixed() || isBoolean(); }
  // Fixed-point, and scaled by a power of two alone.
  bool isBinaryPoint() const { return isFixed() && type_.slopeAdjustmentFactor == 1 && type_.bias == 0; }

  bool isSigned() const { return type_.isSigned; }
  int getWordLength() const { return type_.wordLength; }
  int getFixedExponent() const { return type_.fixedExponent; }
  long long getFractionLength() const { return -static_cast<long long>(type_.fixedExponent); }
  double getSlopeAdjustmentFactor() const { return type_.slopeAdjustmentFactor; }
  double getBias() const { return type_.bias; }

  // These keep the stored integers, wrapped to the new word.
  void setIsSigned(bool isSigned);
  void setWordLength(int wordLength);
  void setFixedExponent(int exponent);
  void setSlopeAdjustmentFactor(double factor);
  void setBias(double bias);

  bool isComplex() const { return complex_; }
  bool isReal() const { return !complex_; }
  // The first leaves zeros, the second keeps the values.
  void setDataTypeComplexityAndReAllocateData(fxpDataTypeProp const&, bool complex);
  void setDataTypeComplexityReAllocateAndCopyData(fxpDataTypeProp const&, bool complex);

  // ---- Shape. The three setters may come in any order; until they agree, work on the values is an error.

  std::size_t getNumberOfElements() const { return count_; }
  std::size_t getNDims() const { return dims_.size(); }
  std::size_t const* getDims() const { return dims_.data(); }
  // Whether an array of that shape has `count` elements.
  static bool hasProduct(Shape shape, std::size_t count);
  // Raises the error if the dimensions do not match the element count.
  void checkShape() const;
  // The dimensions, after that check.
  Shape getShape() const;
  std::size_t getNumberOfRows() const { return dims_[0]; }
  std::size_t getNumberOfColumns() const { return dims_[1]; }

  // Keeps the leading elements; new ones have stored zeros.
  void setNumberOfElements(std::size_t count);
  // New dimensions are 1.
  void setNDims(std::size_t ndims);
  // Reads getNDims() entries.
  void setDims(std::size_t const* dims);

  bool isEmpty() const { return count_ == 0; }
  bool isScalar() const { return count_ == 1; }
  bool isRow() const { return isMatrix() && dims_[0] == 1; }
  bool isColumn() const { return isMatrix() && dims_[1] == 1; }
  bool isVector() const { return isRow() || isColumn(); }
  // Trailing dimensions of 1 do not count.
  bool hasShape(Shape shape) const;
  bool isSameSize(Number const& other) const { return hasShape(other.getShape()); }

  // ---- Elements, counted from 0. An assignment converts under the modes of the number that it changes.

  struct ConstElement {
    Number const& number;
    std::size_t index;
  };

  struct VX_EXPORT Element {
    Element(Number& owner, std::size_t at) : number(owner), index(at) {}
    Element(Element const&) = default;

    void operator=(ConstElement source) const;
    void operator=(Element const& source) const { *this = ConstElement{source.number, source.index}; }
    void operator=(Number const& scalar) const;
    void operator=(double value) const;
    void operator=(std::complex<double> value) const;
    operator ConstElement() const { return {number, index}; }

    Number& number;
    std::size_t index;
  };

  Element operator[](std::size_t index) { return {*this, checkedIndex(index)}; }
  ConstElement operator[](std::size_t index) const { return {*this, checkedIndex(index)}; }

  // ---- Values, each the nearest to the exact one

  // The real part of the first element.
  double getRWDoubleValue() const;
  // Real-world values or stored integers, in the order of the buffer. For a null destination the answer is a
  // new array, which the caller frees with delete[].
  double* getAllRWDoubleValues(double* destination) const;
  double* getAllSIDoubleValues(double* destination) const;
  float* getAllRWSingleValues(float* destination) const;

  // ---- Stored integers

  std::size_t getPartsPerElement() const { return complex_ ? 2 : 1; }
  std::size_t getBytesPerPart() const;
  void const* getSIArray() const { return words_.data(); }
  void* getSIArray() { return words_.data(); }
  // Takes a whole buffer of `count` elements, and wraps each part to the word length.
  void copyDataIntoSIArray(void const* words, std::size_t count);

  // The bit patterns in a base from 2 to 36, padded with zeros to one width. Each element is "RR" or
  // "RR + II i", followed by three blanks.
  std::string getSIArrayInBase(int base) const;
  std::string getSIArrayInHex() const { return getSIArrayInBase(16); }
  std::size_t getDigitsPerPart(int base) const;
  // Sets the real part of an element from such a pattern, wrapped to the word length.
  void setSIFromDigits(std::size_t index, std::string const& digits, int base);

  // The same stored integers, without scaling or under another type.
  Number stripScaling() const;
  Number reinterpretCast(fxpDataTypeProp const&) const;

  // ---- Rearranging

  Number transpose() const;
  Number ctranspose() const;
  Number realArray() const { return part(0); }
  Number imagArray() const { return part(1); }
  Number real() const { return realArray(); }
  Number imag() const { return imagArray(); }

  // ---- Arithmetic. The result has the modes of the left operand, and its type unless one is given.

  static Number arrayPlus(Number const& a, Number const& b);
  static Number arrayMinus(Number const& a, Number const& b);
  static Number arrayTimes(Number const& a, Number const& b);
  static Number arrayDivide(Number const& a, Number const& b, fxpDataTypeProp const&);
  Number operator+(Number const& b) const { return arrayPlus(*this, b); }
  Number operator-(Number const& b) const { return arrayMinus(*this, b); }
  Number operator*(Number const& b) const { return arrayTimes(*this, b); }
  static Number divide(Number const& a, Number const& b, fxpDataTypeProp const& type) {
    return arrayDivide(a, b, type);
  }

  // ---- Comparisons, exact across types. Equality looks at both parts, order at the real parts.

  void arrayIsEqual(Number const& b, bool* results) const;
  void arrayIsNotEqual(Number const& b, bool* results) const;
  void arrayIsLessThan(Number const& b, bool* results) const;
  void arrayIsGreaterThan(Number const& b, bool* results) const;
  void arrayIsLessThanOrEqualTo(Number const& b, bool* results) const;
  void arrayIsGreaterThanOrEqualTo(Number const& b, bool* results) const;

  // ---- Bits of the stored integers, in both parts. Positions count from 1, the least significant bit.

  // The result has the type of the left operand.
  static Number arrayBitCmp(Number const& a);
  static Number arrayBitAnd(Number const& a, Number const& b);
  static Number arrayBitOr(Number const& a, Number const& b);
  static Number arrayBitXor(Number const& a, Number const& b);

  // There is one position for all elements or one for each. Reading gives unsigned one-bit numbers, and a
  // row for several positions of a scalar. There are as many values as positions.
  Number arrayBitGet(std::vector<int> const& positions) const;
  Number arrayGetLSB() const { return arrayBitGet({1}); }
  Number arrayGetMSB() const { return arrayBitGet({type_.wordLength}); }
  void arrayBitSet(std::vector<int> const& positions);
  void arrayBitSet(std::vector<int> const& positions, std::vector<bool> const& values);

  // A count may exceed the word length.
  void arrayBitRotateLeft(unsigned count);
  void arrayBitRotateRight(unsigned count);
  void arrayBitShiftLeftLogical(unsigned count);
  void arrayBitShiftRightLogical(unsigned count);
  void arrayBitShiftRightArith(unsigned count);
  // To the left under the overflow mode; for a negative count as arrayBitShiftRightArith.
  void arrayBitShiftArith(int count);

 private:
  bool isMatrix() const { return hasShape(Shape(dims_).first(2)); }
  std::size_t checkedIndex(std::size_t index) const;
  Number part(std::size_t which) const;
  template <class Field>
  void setTypeField(Field fxpDataTypeProp::*field, Field value);

  Client* client_;
  fxpDataTypeProp type_;
  Rounding rounding_;
  Overflow overflow_;
  bool complex_;
  std::size_t count_ = 0;
  std::vector<std::size_t> dims_;  // at least two
  std::vector<std::uint64_t> words_;
};

}  // namespace FXPCORE
