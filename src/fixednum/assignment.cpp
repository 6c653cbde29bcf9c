/*
 * Carries out indexed assignment to a fixed-point number from a map of doubles. The place of an
 * entry is the target element; a positive entry n stands for old element n, and -n for element n
 * of the right side. The whole map is checked before any element is written. One entry point
 * writes into the target, and the other builds a new number of the map's size.
 */
#include "fixednum/assignment.hpp"

#include <algorithm>
#include <cmath>

#include "fixednum/arguments.hpp"

using namespace fixednum;

namespace {

std::span<double const> checkedEntries(qxArray const* map, std::size_t oldCount, RightSide const& rightSide) {
  // With 6 old elements and 2 on the right, whole numbers from -2 to 6 pass. NaN fails, as it does
  // not equal its own floor.
  auto const isInRange = [&](double entry) {
    return entry == std::floor(entry) && std::abs(entry) <= (entry > 0 ? oldCount : rightSide.count());
  };
  if (!qxIsDouble(map) || qxIsComplex(map) || qxIsSparse(map) ||
      !std::ranges::all_of(matrix::real<double>(map), isInRange))
    throwError(fixed::fi::SubsrefBadIndex());
  return matrix::real<double>(map);
}

void takeFromRightSide(Number& target, std::span<double const> entries, RightSide const& rightSide) {
  // This must come before the first `assign`, since a real target has no room for imaginary parts.
  rightSide.prepare(target);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] < 0) rightSide.assign(target[i], toCount(-entries[i]) - 1);
  }
}

}  // namespace

namespace fixednum {

// Exactly one of `number_` and `parts_` is filled, and `assign` chooses its source by that.
RightSide::RightSide(qxArray const* array) {
  if (qxIsA(array, kNumberClass)) {
    number_ = Utils::getNumberFromQxArray(array);
    number_->checkShape();
  } else if (isFullNumericOrLogical(array)) {
    parts_ = Utils::createStdVectorFromQxArray<double>(array);
  } else {
    throwError(fixed::fi::InvalidInputNotNumeric());
  }
  count_ = number_ ? number_->getNumberOfElements() : qxGetNumberOfElements(array);
  complex_ = number_ ? number_->isComplex() : qxIsComplex(array);
}

void RightSide::prepare(Number& target) const {
  if (complex_ && target.isReal())
    target.setDataTypeComplexityReAllocateAndCopyData(target.getDataType(), true);
}

void RightSide::assign(Number::Element target, std::size_t index) const {
  if (number_) {
    target = (*number_)[index];
  } else if (complex_) {
    // All real parts come before all imaginary ones: of 4 elements, index 1 is made of parts 1 and
    // 5.
    target = std::complex(parts_[index], parts_[count_ + index]);
  } else {
    target = parts_[index];
  }
}

void assignInPlace(Number& target, qxArray const* map, RightSide const& rightSide) {
  takeFromRightSide(target, checkedEntries(map, target.getNumberOfElements(), rightSide), rightSide);
}

}  // namespace fixednum

Number* VCOSNumberUtils::subsasgnAndGrow(Number* old, qxArray const* map, COSValue const& owner,
                                         COSValue rightSide) {
  // Without an old number, the right side serves as the model for the result.
  Number const& model = old ? *old : numberOf(rightSide);
  RightSide const values(rightSide.array());
  std::span<double const> const entries = checkedEntries(map, old ? old->getNumberOfElements() : 0, values);

  auto result = std::make_unique<Number>(model.zeros(qxGetDimensions(map)));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Without an old number the check allowed no positive entry, so this reads old elements only.
    // Elements with entry 0 stay zero.
    if (entries[i] > 0) (*result)[i] = model[toCount(entries[i]) - 1];
  }
  takeFromRightSide(*result, entries, values);
  // `model` refers to the old number, so it is deleted only after the last read. An error before
  // this leaves it in place.
  if (old) deleteNumberInCOSValue(owner);
  return result.release();
}
