// The datetime extremes of 10^7 instants along each dimension, beside NumPy's of complex128.

#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/python.hpp"

// Reduces one 250x200x200 complex array along each dimension with the bundles dtminext and
// dtmaxext, and requires the results to equal those of numpy.min and numpy.max before reporting
// the times.
int main() {
  test::Python py;
  py.run(R"(
    highs, lows = np.random.default_rng(1).random((2, 250, 200, 200))
    a = np.asfortranarray(highs + 1j * lows)
  )");
  auto const a = py.array("a");

  for (std::string const extreme : {"min", "max"}) {
    std::string const name = "dt" + extreme + "ext";
    runtime::Bundle bundle(name);
    for (int dimension = 1; dimension <= 3; ++dimension) {
      test::Array result;
      double const oursMs = bench::bestOf(5, [&] { result = bundle({a, matrix::scalar(dimension)}); });
      // Dimensions count from 1 and axes from 0, so dimension 3 is axis 2. keepdims leaves that
      // axis with length 1, 250x200x1, instead of dropping it.
      double const peerMs = py.bestOf(
          5, "expected = np." + extreme + "(a, axis=" + std::to_string(dimension - 1) + ", keepdims=True)");
      bench::require(test::sameArray(result, py.array("expected")), "the results differ");
      bench::report("small", {name + ", dimension " + std::to_string(dimension) + " of 250x200x200, 1 thread",
                              "numpy." + extreme + ", 1 thread", oursMs, peerMs, 1});
    }
  }
}
