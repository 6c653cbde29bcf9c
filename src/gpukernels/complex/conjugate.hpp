// The complex conjugate of one value, for kernels.

#pragma once

#include "gpukernels/util/traits.hpp"
#include "platform/device/access.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpucommon {

// An integer imaginary part is negated modulo its width, whether it is signed or not.
template <class Complex>
VX_DEVICE Complex conjugate(Complex z) {
  using Part = ComponentOf<Complex>;
  if constexpr (std::is_integral_v<Part>) {
    return {z.x, device::wrappingNegate(z.y)};
  } else {
    // A GPU's negation need not keep the payload of a NaN, nor flip its sign.
    using Bits = device::Word<Part>;
    constexpr Bits sign = ~(~Bits{0} >> 1);
    return {z.x, device::bitCast<Part>(device::bitCast<Bits>(z.y) ^ sign)};
  }
}

}  // namespace gpucommon
