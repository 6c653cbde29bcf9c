#include "tests/support/limits.hpp"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_reduce.h>

#include <cstring>
#include <functional>

#include "tests/support/benchmark.hpp"

namespace bench {

namespace {

// Pieces of a few hundred kilobytes: large enough to stream, small enough to balance the cores.
constexpr size_t piece = size_t{1} << 18;

}  // namespace

double parallelCopyMs(void* to, void const* from, size_t bytes, int runs) {
  auto* const out = static_cast<char*>(to);
  auto const* const in = static_cast<char const*>(from);
  return bestOf(runs, [&] {
    tbb::parallel_for(tbb::blocked_range<size_t>(0, bytes, piece), [&](tbb::blocked_range<size_t> const& r) {
      std::memcpy(out + r.begin(), in + r.begin(), r.size());
    });
  });
}

double parallelReadMs(double const* values, size_t count, int runs) {
  double volatile sink = 0;
  double const ms = bestOf(runs, [&] {
    sink = tbb::parallel_reduce(
        tbb::blocked_range<size_t>(0, count, piece / sizeof(double)), 0.0,
        [&](tbb::blocked_range<size_t> const& r, double sum) {
          // Four chains, so that the adds keep up with the loads.
          double s[4] = {0, 0, 0, 0};
          size_t i = r.begin();
          for (; i + 4 <= r.end(); i += 4)
            for (int k = 0; k < 4; ++k) s[k] += values[i + k];
          for (; i < r.end(); ++i) s[0] += values[i];
          return sum + ((s[0] + s[1]) + (s[2] + s[3]));
        },
        std::plus<>());
  });
  (void)sink;
  return ms;
}

}  // namespace bench
