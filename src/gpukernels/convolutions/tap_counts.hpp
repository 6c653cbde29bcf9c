// The instances of ConvolutionVector and ConvolutionMatrix, and how many taps each can apply.
//
// Invoker<T, mpl_::int_<N>> applies N taps by unrolled code and the rest by a loop. All instances that admit
// a filter give the same bits for it.

#pragma once

#include <boost/mpl/int.hpp>

#include "gpukernels/util/host_device_math.hpp"
#include "gpukernels/util/traits.hpp"

// The values of N for each element type.
// clang-format off
#define VX_TAP_COUNTS_double  (1)(2)(3)(4)(5)(6)(7)(8)(9)(10)(11)(12)(13)(14)(15)(16)(32)(48)(64)
#define VX_TAP_COUNTS_float   VX_TAP_COUNTS_double (80)(96)(112)(128)
#define VX_TAP_COUNTS_float2  (1)(2)(3)(4)(5)(6)(7)(8)(9)(10)(11)(12)(24)(36)
#define VX_TAP_COUNTS_double2 (1)(2)(3)(4)(5)(6)(12)(18)(24)
// clang-format on

namespace gpuruntime::convolutioncommon {

// The distance between the larger values of N.
template <class T>
inline constexpr std::size_t haloStep = !gpucommon::isComplex<T>    ? 16
                                        : std::is_same_v<T, float2> ? 12
                                                                    : 6;

// How many input elements before its first output a block holds.
template <class T, int N>
inline constexpr std::size_t halo = gpucommon::hostDeviceMath::roundIntegerUpToMultipleOf(N + haloStep<T>,
                                                                                          16);

// The most taps that one call may apply. Nothing checks it.
template <class T, int N>
inline constexpr std::size_t maxTaps = halo<T, N> + 1;

}  // namespace gpuruntime::convolutioncommon
