// What the sources of the indexing operations share: subscripts as a kernel reads them, and the list of their
// combinations.

#pragma once

#include <type_traits>

#include "gpukernels/indexing/subscript_kinds.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {

template <class Kind>
inline constexpr bool isPresent = !std::is_same_v<Kind, NoSubs>;

// The subscripts of one position. Element k is the k-th of them as an index, counted from 0.
template <class Kind>
class Indices;

template <>
class Indices<VectorSubs> {
 public:
  explicit Indices(VectorSubs subs) : subs_(subs) {}

  VX_DEVICE size_t operator[](size_t k) const { return device::truncateTo<size_t>(subs_[k]) - 1; }

 private:
  VectorSubs subs_;
};

template <>
class Indices<RangeSubs> {
 public:
  explicit Indices(RangeSubs range) : first_(modular(range.x) - 1), step_(modular(range.y)) {}

  VX_DEVICE size_t operator[](size_t k) const { return first_ + step_ * k; }

 private:
  // Unsigned arithmetic wraps, so a negative step still leads backwards.
  static size_t modular(double value) { return static_cast<size_t>(device::truncateTo<long long>(value)); }

  size_t first_, step_;
};

}  // namespace gpuruntime

// VX_INSTANTIATE for every combination of kinds and every element type.
#define VX_INSTANTIATE_INDEXING(Operation)        \
  VX_DETAIL_INDEXING_FIRST(Operation, VectorSubs) \
  VX_DETAIL_INDEXING_FIRST(Operation, RangeSubs)

#define VX_DETAIL_INDEXING_FIRST(Operation, I)        \
  VX_DETAIL_INDEXING(Operation, I, NoSubs, NoSubs)    \
  VX_DETAIL_INDEXING_SECOND(Operation, I, VectorSubs) \
  VX_DETAIL_INDEXING_SECOND(Operation, I, RangeSubs)

#define VX_DETAIL_INDEXING_SECOND(Operation, I, J) \
  VX_DETAIL_INDEXING(Operation, I, J, NoSubs)      \
  VX_DETAIL_INDEXING(Operation, I, J, VectorSubs)  \
  VX_DETAIL_INDEXING(Operation, I, J, RangeSubs)

// The alias keeps the commas from VX_INSTANTIATE.
#define VX_DETAIL_INDEXING(Operation, I, J, K)   \
  using Operation##I##J##K = Operation<I, J, K>; \
  VX_INSTANTIATE(Operation##I##J##K, VX_ALL_TYPES)
