// A number's values, stored integers and digits as host arrays.

#include <cstring>
#include <iostream>

#include "fixednum/container.hpp"

using namespace fixednum;

namespace {

matrix::unique_array createArray(Number::Shape shape, qxClassID classId, Number const& number) {
  return matrix::adopt(qxCreateUninitNumericArray(shape.size(), shape.data(), classId,
                                                  number.isComplex() ? qxCOMPLEX : qxREAL));
}

// Deals the parts of a number's buffer out to the array's real and imaginary data.
void splitParts(void const* buffer, std::size_t count, std::size_t partSize, qxArray* array) {
  if (count == 0) return;
  auto const* const parts = static_cast<std::byte const*>(buffer);
  auto* const real = static_cast<std::byte*>(qxGetData(array));
  auto* const imag = static_cast<std::byte*>(qxGetImagData(array));
  if (!imag) {
    std::memcpy(real, parts, count * partSize);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(real + i * partSize, parts + 2 * i * partSize, partSize);
    std::memcpy(imag + i * partSize, parts + (2 * i + 1) * partSize, partSize);
  }
}

template <class Real>
qxArray* valuesOf(Number const& number, Real* (Number::*getAll)(Real*) const) {
  matrix::unique_array array = createArray(number.getShape(), matrix::class_id<Real>, number);
  if (number.isReal()) {
    (number.*getAll)(matrix::real<Real>(array.get()).data());
  } else {
    std::unique_ptr<Real[]> const pairs((number.*getAll)(nullptr));
    splitParts(pairs.get(), number.getNumberOfElements(), sizeof(Real), array.get());
  }
  return matrix::to_vexor(std::move(array));
}

qxArray* nonZeroElements(Number const& number) {
  Number const zero(0.0, number.getDataType(), number.getFxpClient(), FXP_ROUND_NEAREST,
                    FXP_OVERFLOW_SATURATE);
  Number::Shape const shape = number.getShape();
  qxArray* const flags = qxCreateLogicalArray(shape.size(), shape.data());
  number.arrayIsNotEqual(zero, matrix::real<bool>(flags).data());
  return flags;
}

}  // namespace

qxArray* VCOSNumberUtils::getQxRWDoubleValues(Number* number) {
  return valuesOf(*number, &Number::getAllRWDoubleValues);
}

qxArray* VCOSNumberUtils::getQxSIDoubleValues(Number* number) {
  return valuesOf(*number, &Number::getAllSIDoubleValues);
}

qxArray* VCOSNumberUtils::getQxRWSingleValues(Number* number) {
  return valuesOf(*number, &Number::getAllRWSingleValues);
}

qxArray* VCOSNumberUtils::getQxStoredIntegerIntValues(Number* number) {
  if (number->isBoolean()) return nonZeroElements(*number);
  if (wordsPerPart(*number) == 1)
    return getQxSIArray(number);  // the floating kinds too: they store their values
  qxArray* const doubles = getQxSIDoubleValues(number);
  tssv::warn(fixed::fi::intOver64Bits());
  return doubles;
}

qxArray* VCOSNumberUtils::getQxSIArray(Number* number) {
  Number::Shape const shape = number->getShape();
  std::vector<qxSize> dims(shape.begin(), shape.end());
  if (__builtin_mul_overflow(dims[0], wordsPerPart(*number), &dims[0])) throwError(fixed::fi::DimAgree());
  qxClassID const classId = number->hasStoredIntegers()
                                ? visitContainer(*number, []<class Word>() { return matrix::class_id<Word>; })
                            : number->isSingle() ? qxSINGLE_CLASS
                                                 : qxDOUBLE_CLASS;
  matrix::unique_array array = createArray(dims, classId, *number);
  splitParts(number->getSIArray(), number->getNumberOfElements(), number->getBytesPerPart(), array.get());
  return matrix::to_vexor(std::move(array));
}

void VCOSNumberUtils::releaseQxSIArray(Number*, qxArray* array) { qxDestroyArray(array); }

qxArray* num2Base(Number const& number, int base) {
  constexpr std::size_t kGap = 3;
  std::string const text = number.getSIArrayInBase(base);
  std::size_t const digits = number.getDigitsPerPart(base);
  std::size_t const block = number.isComplex() ? 2 * digits + 8 : digits + kGap;
  std::size_t const rows = number.getNumberOfRows();
  std::size_t length = block;
  for (std::size_t const extent : number.getShape().subspan(1)) {
    if (__builtin_mul_overflow(length, extent, &length)) throwError(fixed::fi::DimAgree());
  }
  if (length > 0) length -= kGap;

  qxArray* const array = qxCreateNumericMatrix(rows, length, qxCHAR_CLASS, qxREAL);
  std::span<qxChar> const characters = matrix::real<qxChar>(array);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    std::size_t const row = i % rows;
    std::size_t const column = i / rows;
    characters[i] = text[(column / block * rows + row) * block + column % block];
  }
  return array;
}

qxArray* VCOSNumberUtils::getHexValue(Number* number) { return num2Base(*number, 16); }

void VCOSNumberUtils::setHexValue(Number*, qxArray*) { std::cout << "TBD"; }

void VCOSNumberUtils::releaseHexValue(Number*, qxArray* text) { qxDestroyArray(text); }
