// Converts a value to another element type. Nothing is ever reported:
//
//   to a floating type   the nearest value, ties to even
//   to an integer type   rounded with halves away from zero, then saturated; NaN gives 0
//   to logical           true unless zero, so NaN gives true
//   to a complex type    each part by itself; a real value gets the imaginary part 0
//
// Read a logical source with device::load, since its byte may be neither 0 nor 1.

#pragma once

#include <limits>
#include <type_traits>

#include "gpukernels/util/traits.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpucommon {
namespace CUDATypesDetail {

struct NoSaturationNeeded {};
struct SaturateUpperBoundOnly {};
struct SaturateLowerBoundOnly {};
struct SaturateLowerAndUpperBounds {};

// Which bounds of Out a value of In can pass.
template <class Out, class In>
struct IntCastImplHelper {
  static constexpr bool upper = std::numeric_limits<In>::digits > std::numeric_limits<Out>::digits;
  static constexpr bool lower = std::is_signed_v<In> && (std::is_unsigned_v<Out> || upper);

  using type =
      std::conditional_t<lower,
                         std::conditional_t<upper, SaturateLowerAndUpperBounds, SaturateLowerBoundOnly>,
                         std::conditional_t<upper, SaturateUpperBoundOnly, NoSaturationNeeded>>;
};

// A bound that can be passed is a value of In, so each comparison is within one type.
template <class Out, class In>
VX_HOST_DEVICE Out intCastWithSaturationImpl(In value, NoSaturationNeeded) {
  return static_cast<Out>(value);
}

template <class Out, class In>
VX_HOST_DEVICE Out intCastWithSaturationImpl(In value, SaturateUpperBoundOnly) {
  constexpr In highest = std::numeric_limits<Out>::max();
  return static_cast<Out>(value > highest ? highest : value);
}

template <class Out, class In>
VX_HOST_DEVICE Out intCastWithSaturationImpl(In value, SaturateLowerBoundOnly) {
  constexpr In lowest = std::numeric_limits<Out>::min();
  return static_cast<Out>(value < lowest ? lowest : value);
}

template <class Out, class In>
VX_HOST_DEVICE Out intCastWithSaturationImpl(In value, SaturateLowerAndUpperBounds) {
  constexpr In lowest = std::numeric_limits<Out>::min();  // NOLINT(bugprone-signed-char-misuse): a number
  return intCastWithSaturationImpl<Out>(value < lowest ? lowest : value, SaturateUpperBoundOnly{});
}

}  // namespace CUDATypesDetail

// Clamps an integer to the range of another integer type.
template <class Out, class In>
VX_HOST_DEVICE Out castWithSaturation(In value) {
  using namespace CUDATypesDetail;
  return intCastWithSaturationImpl<Out>(value, typename IntCastImplHelper<Out, In>::type{});
}

template <class Out, class In>
VX_HOST_DEVICE Out castNumeric(In value);

namespace castdetail {

template <class Out, class In>
VX_HOST_DEVICE Out floating2integer(In value) {
  return device::truncateTo<Out>(device::roundHalfAway(value));
}

// To a complex type.
template <class Out, class In>
VX_HOST_DEVICE Out castNumericImpl(In value) {
  using Part = ComponentOf<Out>;
  if constexpr (isComplex<In>) {
    return {castNumeric<Part>(value.x), castNumeric<Part>(value.y)};
  } else {
    return {castNumeric<Part>(value), Part{0}};
  }
}

}  // namespace castdetail

template <class Out, class In>
VX_HOST_DEVICE Out castNumeric(In value) {
  if constexpr (isComplex<Out>) {
    return castdetail::castNumericImpl<Out>(value);
  } else if constexpr (std::is_same_v<Out, bool>) {
    return !CUDATraitsDetail::isZeroImpl(value);
  } else if constexpr (std::is_floating_point_v<Out> || std::is_same_v<In, bool>) {
    return static_cast<Out>(value);
  } else if constexpr (std::is_floating_point_v<In>) {
    return castdetail::floating2integer<Out>(value);
  } else {
    static_assert(!isComplex<In>, "there is no conversion from complex to real");
    return castWithSaturation<Out>(value);
  }
}

}  // namespace gpucommon
