// Host arrays as vectors, as stored integers and as new numbers.

#include <algorithm>
#include <cmath>

#include "fixednum/arguments.hpp"
#include "fixednum/container.hpp"
#include "fixednum/core_client.hpp"

using namespace fixednum;

namespace {

// The low 64 bits of the value, cut off toward zero; 0 for NaN and the infinities.
std::uint64_t lowBits(double value) {
  if (!std::isfinite(value)) return 0;
  double const size = std::abs(value);
  // Casting a double of 2^64 or more to this type is undefined, so the remainder is taken first,
  // and fmod computes it exactly: 2^64 + 4096 gives 4096.
  auto const magnitude = static_cast<std::uint64_t>(size < 0x1p64 ? size : std::fmod(size, 0x1p64));
  // Unsigned negation wraps modulo 2^64, which yields the two's complement pattern: -3.7 has
  // magnitude 3 and becomes 2^64 - 3, which a cast to int8 reads as -3.
  return value < 0 ? -magnitude : magnitude;
}

template <class To, class From>
To toWord(From value) {
  // Integers wrap to the width of the word and do not saturate: 300 becomes 44 in a uint8 word,
  // whether it arrives as a double or as an int32.
  if constexpr (std::is_floating_point_v<From>) {
    return static_cast<To>(lowBits(value));
  } else {
    return static_cast<To>(value);
  }
}

// A real number out of range stays out of range as an int, so that it cannot pass for a bit position.
template <class To, class From>
To toEntry(From value) {
  if constexpr (std::is_same_v<To, int> && std::is_floating_point_v<From>) {
    // NaN fails the comparison and so becomes INT32_MIN as well.
    return std::abs(value) < 0x1p31 ? static_cast<int>(value) : INT32_MIN;
  } else {
    return static_cast<To>(value);
  }
}

template <class From, class To>
void doPopulateVectorFromQxArray(qxArray const* array, std::vector<To>& values) {
  std::size_t const count = qxGetNumberOfElements(array);
  // All real parts come first, then all imaginary parts: 1+2i and 3+4i give 1, 3, 2, 4.
  values.resize(qxIsComplex(array) ? 2 * count : count);
  auto next = values.begin();
  for (void const* const data : {qxGetData(array), qxGetImagData(array)}) {
    auto const* const parts = static_cast<From const*>(data);
    if (parts) next = std::transform(parts, parts + count, next, toEntry<To, From>);
  }
}

// The count must equal the product of the dimensions; nothing here checks it.
void setShape(Number& number, std::size_t count, Number::Shape shape) {
  number.setNDims(shape.size());
  number.setDims(shape.data());
  number.setNumberOfElements(count);
}

// Makes room for the array's words.
void fitNumberTo(qxArray const* array, Number& number) {
  std::size_t const words = wordsPerPart(number);
  std::size_t const count = qxGetNumberOfElements(array) / words;
  // The host array holds the words of a wide number along its first dimension. With two words per
  // part, a 4-by-3 array means a 2-by-3 number, and a 3-by-4 array is refused since 3 is odd. If
  // the element count already fits, the number keeps its own shape: six one-word values in a row
  // fill a 2-by-3 number column by column.
  if (count != number.getNumberOfElements()) {
    std::vector<std::size_t> shape(qxGetDimensions(array).begin(), qxGetDimensions(array).end());
    if (shape[0] % words != 0) throwError(fixed::fi::DimAgree());
    shape[0] /= words;
    setShape(number, count, shape);
  }
  // This has to happen before the caller asks for the parts per element, or its buffer would have
  // no room for the imaginary words.
  if (qxIsComplex(array) && number.isReal()) Utils::setIsComplex(&number, true);
}

template <class From, class To>
void localMakeCopyAndSetQxSIArray(Number* number, qxArray* array) {
  fitNumberTo(array, *number);
  std::size_t const count = number->getNumberOfElements();
  std::size_t const words = wordsPerPart(*number);
  std::size_t const step = words * number->getPartsPerElement();
  // The buffer starts as zeros, so a real array written into a complex number clears the imaginary
  // parts.
  std::vector<To> buffer(count * step);
  std::size_t offset = 0;
  for (void const* const data : {qxGetData(array), qxGetImagData(array)}) {
    auto const* const source = static_cast<From const*>(data);
    for (std::size_t i = 0; source && i < count * words; ++i)
      buffer[i / words * step + offset + i % words] = toWord<To>(source[i]);
    offset += words;
  }
  number->copyDataIntoSIArray(buffer.data(), count);
}

template <class To>
void localSetQxSIArray(Number* number, qxArray* array) {
  if (!qxIsNumeric(array)) return;
  if (qxIsSparse(array)) throwError(fixed::fi::InvalidInputNotNumeric());
  matrix::visit_numeric(qxGetClassID(array), [&]<class From>(std::type_identity<From>) {
    localMakeCopyAndSetQxSIArray<From, To>(number, array);
  });
}

}  // namespace

void VCOSNumberUtils::setQxSIArray(Number* number, qxArray* array) {
  // The number picks the word type and the array's class picks the source type, each
  // independently: a signed 12-bit number is filled through int16 words even from doubles.
  visitContainer(*number, [&]<class Word>() { localSetQxSIArray<Word>(number, array); });
}

template <class T>
std::vector<T> VCOSNumberUtils::createStdVectorFromQxArray(qxArray const* array) {
  if (!isFullNumericOrLogical(array)) throwError(fixed::fi::indexNotNumeric());
  std::vector<T> values;
  matrix::visit_numeric(
      qxIsLogical(array) ? qxUINT8_CLASS : qxGetClassID(array),
      [&]<class From>(std::type_identity<From>) { doPopulateVectorFromQxArray<From>(array, values); });
  return values;
}

// The template's body is visible only in this source, so another element type needs its own line
// here to link.
template VX_EXPORT std::vector<int> VCOSNumberUtils::createStdVectorFromQxArray(qxArray const*);
template VX_EXPORT std::vector<bool> VCOSNumberUtils::createStdVectorFromQxArray(qxArray const*);
template VX_EXPORT std::vector<double> VCOSNumberUtils::createStdVectorFromQxArray(qxArray const*);

Number* VCOSNumberUtils::createNumberFromQxArrayValue(qxArray const* array, fxpDataTypeProp const& type,
                                                      fxpModeRounding_tag rounding,
                                                      fxpModeOverflow_tag overflow) {
  // Real doubles, the usual input, are read where they lie.
  bool const isReady = qxIsDouble(array) && !qxIsComplex(array) && !qxIsSparse(array);
  // The copy must live until the number is built, since `values` may point into it. Sparse input
  // also takes this way and is refused there.
  std::vector<double> const copy =
      isReady ? std::vector<double>() : createStdVectorFromQxArray<double>(array);
  double const* const values = isReady ? matrix::real<double>(array).data() : copy.data();

  auto& client = VCOSNumberFxpCoreClientInterface::mInstance;
  std::size_t const count = qxGetNumberOfElements(array);
  // For complex input the copy holds the real parts and then the imaginary ones, so the second
  // block starts at `values + count`.
  auto number =
      qxIsComplex(array)
          ? std::make_unique<Number>(values, values + count, type, client, count, rounding, overflow)
          : std::make_unique<Number>(values, type, client, count, rounding, overflow, false);
  // The constructors get only a count, so the dimensions are set afterwards. Until then the
  // unique_ptr still owns the number and frees it if this step throws.
  setShape(*number, count, qxGetDimensions(array));
  return number.release();
}
