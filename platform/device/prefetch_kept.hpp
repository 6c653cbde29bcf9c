// A request for memory ahead of its use that the compiler keeps, for kernels that do nothing else with the
// lines they ask for.

#pragma once

#include "platform/device/qualifiers.hpp"

namespace device {

// Asks for the line at an address to be brought into the caches, as prefetch in access.hpp does, in a form
// that the compiler keeps: GCC dropped a loop that did nothing but that prefetch. A GPU, and the checked
// builds, which see no such request, do without.
VX_DEVICE void prefetchKept([[maybe_unused]] void const* address) {
#if !defined(__CUDACC__) && !defined(VX_CHECKED_BUILD) && defined(__x86_64__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<char const*>(address)));
#endif
}

}  // namespace device
