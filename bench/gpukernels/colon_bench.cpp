/*
 * Times filling an array with 0 to n - 1 against numpy.arange, once as a single large launch and
 * once as many tiny ones, where the cost of each launch weighs more. timeRange requires equal
 * values before it reports, and main sets the large case beside a memory copy as well.
 */
#include "bench/gpukernels/comparison.hpp"
#include "gpukernels/build/colon.hpp"

namespace {

// Returns our time.
double timeRange(test::Python& py, std::string const& name, std::size_t n, int repeats, double target) {
  test::DeviceArray<double> const out(n);
  double const oursMs = bench::bestOf(7, [&] {
    for (int i = 0; i < repeats; ++i)
      gpuruntime::Colon::Invoker<double>()(nullptr, n, out.data(), 0, 1, n - 1.0);
    test::check(cudaDeviceSynchronize());
  });
  double const peerMs = py.bestOf(
      7, "for _ in range(" + std::to_string(repeats) + "): r = np.arange(" + std::to_string(n) + ".0)");
  bench::require(out.read() == py.get<double>("r"), "the ranges differ");
  bench::report("gpukernels", {name, "numpy.arange, 1 thread", oursMs, peerMs, target});
  return oursMs;
}

}  // namespace

int main() {
  test::Python py;
  double const ms = timeRange(py, "Colon, 2^24 doubles, CPU device, all cores", 1 << 24, 1, 2);
  // A range reads no input. `limit` halves the total, so its memcpy copies 64 MiB, which reads and
  // writes 128 MiB together.
  gpuruntime::Comparison::limit("Colon, 2^24 doubles", ms, 0, (1 << 24) * sizeof(double));
  timeRange(py, "1000 launches of Colon, 16 doubles, CPU device, 1 thread", 16, 1000, 0);
}
