// Rounding up, for the host's planning and for kernels alike.

#pragma once

#include <cstddef>

#include "platform/device/qualifiers.hpp"

namespace gpucommon::hostDeviceMath {

// The ceiling of a / b, except that a = 0 gives 1: an empty extent still takes one unit.
VX_HOST_DEVICE constexpr std::size_t ceiledIntegerDivision(std::size_t a, std::size_t b) {
  return a == 0 ? 1 : (a - 1) / b + 1;
}

// So a = 0 gives b.
VX_HOST_DEVICE constexpr std::size_t roundIntegerUpToMultipleOf(std::size_t a, std::size_t b) {
  return ceiledIntegerDivision(a, b) * b;
}

}  // namespace gpucommon::hostDeviceMath
