// The right side of an indexed assignment, and carrying one out by an index map (see
// VCOSNumberUtils::subsasgnAndGrow).

#pragma once

#include "fixednum/common.hpp"

namespace fixednum {

// A fixed-point object, or a numeric or logical array. Anything else is an error.
class RightSide {
 public:
  explicit RightSide(qxArray const* array);

  std::size_t count() const { return count_; }
  // Makes a real target complex if these values are.
  void prepare(Number& target) const;
  void assign(Number::Element target, std::size_t index) const;

 private:
  Number const* number_ = nullptr;
  std::vector<double> parts_;  // of a plain array: the real ones, then the imaginary ones
  std::size_t count_;
  bool complex_;
};

// Changes those elements of `target` that the map, which has its shape, takes from the right side.
void assignInPlace(Number& target, qxArray const* map, RightSide const& rightSide);

}  // namespace fixednum
