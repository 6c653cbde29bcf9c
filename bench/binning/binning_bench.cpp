// 10^7 doubles in 1000 bins, beside NumPy, which uses one thread.

#include <tbb/global_control.h>
#include <tbb/info.h>

#include <string>

#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/peak_memory.hpp"
#include "tests/support/python.hpp"

namespace {

struct Case {
  char const* bundle;
  char const* spacing;  // also the name of the edges in Python
  char const* peer;
  char const* peerCall;
};

// Told that the bins are even, numpy.histogram computes them instead of searching, and is several times
// faster.
constexpr Case kCases[] = {
    {"histcountsext", "even", "numpy.histogram(range=)", "np.histogram(x, 1000, range=(0, 1))[0]"},
    {"histcountsext", "uneven", "numpy.histogram", "np.histogram(x, uneven)[0]"},
    {"discretizeext", "even", "numpy.searchsorted", "np.searchsorted(even, x, 'right')"},
    {"discretizeext", "uneven", "numpy.searchsorted", "np.searchsorted(uneven, x, 'right')"},
};

constexpr double kTargetOnAllCores = 8;

// Room for the threads' stacks and counts, and a tenth of what a copy of the data would take.
constexpr double kSpareBytes = 8e6;

// The memory that one call takes at its peak, beyond its output.
double workingBytes(runtime::Bundle& bundle, runtime::Inputs const& inputs) {
  bench::resetPeakResidentBytes();
  double const before = bench::peakResidentBytes();
  auto const output = bundle(inputs);
  return bench::peakResidentBytes() - before -
         static_cast<double>(matrix::real<double>(output.get()).size_bytes());
}

}  // namespace

int main() {
  test::Python py;
  py.run(R"(
    random = np.random.default_rng(1)
    x = random.random(10**7)
    even = np.linspace(0, 1, 1001)
    uneven = np.concatenate([[0], np.sort(random.random(999)), [1]])
  )");
  auto const x = py.array("x");

  for (Case const& c : kCases) {
    runtime::Bundle bundle(c.bundle);
    auto const edges = py.array(c.spacing);
    double const peerMs = py.bestOf(3, std::string("expected = ") + c.peerCall);
    auto const expected = py.get<double>("expected");
    bench::require(workingBytes(bundle, {x, edges}) < kSpareBytes, "the call takes memory beyond its output");

    for (int const threads : {tbb::info::default_concurrency(), 1}) {
      tbb::global_control const limit(tbb::global_control::max_allowed_parallelism, threads);
      test::Array result;
      double const oursMs = bench::bestOf(7, [&] { result = bundle({x, edges}); });
      bench::require(test::values(result) == expected, "the results differ");
      std::string const name = std::string(c.bundle) + ", " + c.spacing + " edges, " +
                               std::to_string(threads) + (threads == 1 ? " thread" : " threads");
      bench::report("binning", {name, c.peer + std::string(", 1 thread"), oursMs, peerMs,
                                threads == 1 ? 0 : kTargetOnAllCores});
    }
  }
}
