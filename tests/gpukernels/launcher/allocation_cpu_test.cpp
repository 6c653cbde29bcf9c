/*
 * Replaces the global operator new with one that counts, and checks that repeating a launch adds
 * nothing to the count.
 */
#include <cstdlib>

#include "gpukernels/launcher/elementwise.hpp"
#include "tests/support/device.hpp"

// The sanitizers have their own operator new.
#ifndef VX_CHECKED_BUILD

namespace {

// Being thread-local, this counts only what the launching thread itself allocates.
thread_local std::size_t allocations = 0;

// The functor has no work of its own, so an allocation counted during a launch comes from the
// launch machinery.
struct Idle {
  static void apply(gpuruntime::cuda::ElementwiseIterator const&) {}
};

TEST(ALaunch, AllocatesNothing) {
  auto const launch = [] {
    for (std::size_t const n : {10, 100000})
      gpuruntime::elementwise::launchWithDeviceFunctor<Idle>(nullptr, n);
  };
  // The first launch absorbs one-time allocations. The later check that the count is above zero
  // shows that the replacement operator is really in use.
  launch();
  std::size_t const before = allocations;
  launch();
  EXPECT_GT(before, 0u);
  EXPECT_EQ(allocations, before);
}

}  // namespace

void* operator new(std::size_t bytes) {
  ++allocations;
  if (void* const memory = std::malloc(bytes)) return memory;
  throw std::bad_alloc();
}
// The memory comes from malloc, so both forms of delete must return it with free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

#endif
