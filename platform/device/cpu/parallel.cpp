// The one place where work is spread over the cores.

#ifdef __SANITIZE_THREAD__
#include <thread>
#else
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#endif

#include "platform/device/cpu/internal.hpp"

namespace device::cpu {

void parallelFor(std::size_t count, std::function<void(std::size_t, std::size_t)> const& run) {
  if (count == 1) return run(0, 1);
#ifdef __SANITIZE_THREAD__
  // ThreadSanitizer cannot see TBB's synchronisation. Two plain threads let it find races between blocks.
  std::jthread const firstHalf(std::cref(run), 0, count / 2);
  run(count / 2, count);
#else
  // Isolated, so that a caller who is a TBB task does not take up another such task while it holds our locks.
  tbb::this_task_arena::isolate([&] {
    using Range = tbb::blocked_range<std::size_t>;
    tbb::parallel_for(Range(0, count), [&](Range const& range) { run(range.begin(), range.end()); });
  });
#endif
}

}  // namespace device::cpu
