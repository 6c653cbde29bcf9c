// A number's buffer and shape, and the operations that only move its elements.

#include "platform/fixedcore/operands.hpp"
#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/memory.hpp"

namespace FXPCORE {
namespace {

constexpr std::size_t kMostDimensions = 65535;

// The product may wrap around. The constructor that zeros() passes it to checks it with
// hasProduct(), which refuses an overflow before anything is allocated.
std::size_t productOf(Number::Shape shape) {
  std::size_t product = 1;
  for (std::size_t const extent : shape) product *= extent;
  return product;
}

}  // namespace

bool Number::hasProduct(Shape shape, std::size_t count) {
  // Zeros are looked for first, because the other extents could overflow before the loop meets
  // one: 2^40 by 2^40 by 0 is a valid empty shape.
  if (std::ranges::count(shape, 0u) > 0) return count == 0;
  std::size_t product = 1;
  for (std::size_t const extent : shape) {
    if (__builtin_mul_overflow(product, extent, &product)) return false;
  }
  return product == count;
}

Number::Number(std::size_t count, std::size_t ndims, std::size_t const* dims, fxpDataTypeProp const& type,
               Client& client, Rounding rounding, Overflow overflow, bool complex)
    : client_(&client),
      type_(checkedType(type, client)),
      rounding_(rounding),
      overflow_(overflow),
      complex_(complex) {
  checkModes(rounding, overflow, client);
  setNDims(ndims);
  setDims(dims);
  if (!hasProduct(dims_, count)) fail(client, Error::InconsistentShape());
  setNumberOfElements(count);
  if (type_.bias == 0) return;
  // Under a bias, the value zero is not stored as zero.
  ExactWriter writer(*this);
  // With slope 0.5 and bias 1, for example, zero is stored as -2. Events from this filling are not
  // reported.
  for (std::size_t slot = 0; slot < slotCount(*this); ++slot) writer.store(slot, Exact{});
}

Number Number::zeros(Shape shape, fxpDataTypeProp const& type, bool complex) const {
  return {productOf(shape), shape.size(), shape.data(), type, *client_, rounding_, overflow_, complex};
}

// The new number is complete before it replaces this one, so an error on the way leaves the old
// values in place.
void Number::setDataTypeComplexityAndReAllocateData(fxpDataTypeProp const& type, bool complex) {
  *this = zeros(getShape(), type, complex);
}

std::size_t Number::getBytesPerPart() const {
  if (isScaledDouble()) return sizeof(double);
  auto const bits = static_cast<std::size_t>(type_.wordLength);
  // Up to 64 bits the size is a power of two, beyond that whole words: 17 bits take 4 bytes, 65
  // take 16 and 130 take 24.
  return bits <= 64 ? std::bit_ceil((bits + 7) / 8) : (bits + 63) / 64 * 8;
}

void Number::setNumberOfElements(std::size_t count) {
  std::size_t const elementSize = getBytesPerPart() * getPartsPerElement();
  if (count > words_.max_size() / elementSize) throw fl::except::bad_alloc();
  std::size_t const wordCount = (count * elementSize + 7) / 8;
  // Reserving first lets the advice reach the memory before resize() writes its zeros there.
  words_.reserve(wordCount);
  fl::adviseHugePages(words_.data(), wordCount * 8);
  words_.resize(wordCount);
  count_ = count;
  // The end of the last word may come into use later.
  auto const bytes = std::as_writable_bytes(std::span(words_));
  // Shrinking from four 2-byte elements to three keeps the same single word, so resize() would not
  // clear the fourth if the count grew again.
  std::ranges::fill(bytes.subspan(count * elementSize), std::byte{0});
}

void Number::checkShape() const {
  if (!hasProduct(dims_, count_)) fail(*client_, Error::InconsistentShape());
}

Number::Shape Number::getShape() const {
  checkShape();
  return dims_;
}

void Number::setNDims(std::size_t ndims) {
  // At least two dimensions must exist, as the row and column getters and isMatrix() use the first
  // two unchecked.
  if (ndims < 2 || ndims > kMostDimensions) fail(*client_, Error::InvalidDimensionCount(kMostDimensions));
  dims_.resize(ndims, 1);
}

void Number::setDims(std::size_t const* dims) { std::copy_n(dims, dims_.size(), dims_.begin()); }

bool Number::hasShape(Shape shape) const {
  Shape const own = getShape();
  auto const extent = [](Shape of, std::size_t i) { return i < of.size() ? of[i] : 1; };
  for (std::size_t i = 0; i < std::max(own.size(), shape.size()); ++i) {
    if (extent(own, i) != extent(shape, i)) return false;
  }
  return true;
}

std::size_t Number::checkedIndex(std::size_t index) const {
  checkShape();
  if (index >= count_) fail(*client_, Error::IndexOutOfRange());
  return index;
}

Number Number::part(std::size_t which) const {
  Number result = zeros(getShape(), type_, false);
  std::size_t const parts = getPartsPerElement();
  // The imaginary part of a real number is the zeros just made, which are right under a bias too.
  if (which >= parts) return result;
  SlotReader const from(*this);
  SlotWriter const to(result);
  for (std::size_t i = 0; i < count_; ++i) to.copy(i, from, i * parts + which);
  return result;
}

Number Number::transpose() const {
  if (!isMatrix()) fail(*client_, Error::NotAMatrix());
  std::size_t const rows = dims_[0];
  std::size_t const columns = dims_[1];
  std::size_t const shape[] = {columns, rows};
  Number result = zeros(shape);
  std::size_t const parts = getPartsPerElement();
  SlotReader const from(*this);
  SlotWriter const to(result);
  // Element i sits in row i % rows and column i / rows, and the result has `columns` rows. In a
  // 2-by-3 matrix, element 3 is in row 1 and column 1 and moves to 1 * 3 + 1 = 4. With no rows the
  // loop does not run, so nothing is divided by zero.
  for (std::size_t i = 0; i < count_; ++i)
    to.copy((i % rows * columns + i / rows) * parts, from, i * parts, parts);
  return result;
}

Number Number::ctranspose() const {
  Number result = transpose();
  if (!complex_) return result;
  ExactWriter writer(result);
  // The odd slots are the imaginary parts. The real-world value is negated, not the stored
  // integer, so a bias is respected and the result is rounded and checked for overflow again: in 8
  // signed bits without a bias, -128 saturates to 127 or wraps back to -128.
  for (std::size_t slot = 1; slot < slotCount(result); slot += 2)
    writer.store(slot, Exact{} - Exact::read(result, slot));
  writer.reportEvents();
  return result;
}

}  // namespace FXPCORE
