/*
 * Times convolution and linear interpolation against NumPy and SciPy on the same random data. Each
 * case passes a closure to `compare`, which runs it, evaluates the peer's expression in Python,
 * requires the values to agree and reports both times. The closures write to one shared output
 * array, so a case must be checked before the next one runs. `interpolate` builds on `compare` by
 * first setting up a grid and its values on both sides.
 */
#include "gpukernels/convolutions/matrix.hpp"
#include "gpukernels/convolutions/square.hpp"
#include "gpukernels/convolutions/vector.hpp"
#include "gpukernels/interp/interpnd.hpp"
#include "tests/gpukernels/support.hpp"
#include "tests/support/benchmark.hpp"

int main() {
  using namespace gpuruntime;
  using Array = test::DeviceArray<double>;
  constexpr size_t side = 4096, n = side * side, size[] = {side, side}, centre[] = {2, 2};
  test::Python py;
  py.run(R"(
    from scipy import interpolate, ndimage, signal
    r = np.random.default_rng(0)
    x, f = r.random(2**24), r.random(31)
    page, ordered = x.reshape(4096, 4096), np.linspace(0, 1, 2**24))");
  // `between` holds the result of the first separable pass until the second reads it.
  Array const x(py.get<double>("x")), ordered(py.get<double>("ordered")), f(py.get<double>("f")), between(n),
      out(n);
  auto const compare = [&](std::string const& name, std::string const& peer, std::string const& call,
                           auto work) {
    double const ours = bench::bestOf(5, [&] {
      work();
      test::check(cudaDeviceSynchronize());
    });
    double const theirs = py.bestOf(2, "want = " + call);
    auto const want = py.get<double>("want.ravel()"), got = out.read();
    // The length of `want` decides how much is compared. The cases with 2^20 queries fill just the
    // front of `out`, and what earlier cases left behind it is ignored. A NaN on either side fails
    // the test, as its comparison is false.
    bench::require(std::equal(want.begin(), want.end(), got.begin(),
                              [](double a, double b) { return std::abs(a - b) < 1e-9; }),
                   name + " differs");
    bench::report("gpukernels", {name + ", CPU device, all cores", peer + ", 1 thread", ours, theirs, 1});
  };

  // With 31 taps the middle one has 15 on each side, which is the 15 in the parameters and what
  // 'same' trims at both ends.
  compare("31 taps, 2^24 doubles", "numpy.convolve", "np.convolve(x, f, 'same')", [&] {
    ConvolutionVector::Invoker<double, mpl_::int_<16>>()(nullptr, out.data(), x.data(), f.data(),
                                                         {0, n, n, 15, 15, 15, true});
  });
  compare("5 by 5 taps, 4096 by 4096", "convolve2d", "signal.convolve2d(page, f[:25].reshape(5, 5), 'same')",
          [&] {
            // Page and taps are both cut from flat arrays in row order. Reading both in column
            // order transposes input, taps and result together, so the flat results still match.
            // The centre {2, 2} counts from 0.
            ConvolutionSquare::Invoker<double, mpl_::size_t<5>>()(nullptr, out.data(), x.data(), f.data(),
                                                                  size, size, 0, centre, {});
          });
  compare(
      "15 separable taps, 4096 by 4096", "convolve1d twice",
      "ndimage.convolve1d(ndimage.convolve1d(page, f[:15], 1, mode='constant'), f[:15], 0, mode='constant')",
      [&] {
        using enum convolutioncommon::KernelType;
        // Both passes use the same 15 taps, so each needs 7 elements of padding on either side,
        // along columns first and then along rows. A column here is contiguous, like axis 1 of the
        // page, which the peer also filters first.
        ConvolutionMatrix::Invoker<double, mpl_::int_<15>> const pass;
        pass(nullptr, between.data(), x.data(), f.data(), size, size,
             {0, 0, 0, {7, 0, side + 7, side}, {7, 0}, 0, 0, 0, 0, side, side, true}, 2, Column);
        pass(nullptr, out.data(), between.data(), f.data(), size, size,
             {0, 0, 0, {0, 7, side, side + 7}, {0, 7}, 0, 0, 0, 0, side, side, true}, 2, Row);
      });

  auto const interpolate = [&](std::string const& name, size_t dims, size_t points, size_t count,
                               Array const& query, std::string const& peer, std::string const& call) {
    py.run("d, s = " + std::to_string(dims) + ", " + std::to_string(points));
    // Squaring the points makes the grid uneven, so a query's cell does not follow from one
    // division. The grid still runs from 0 to 1 and covers every query.
    py.run("g = np.linspace(0, 1, s)**2; v = x[:s**d].reshape((s,) * d, order='F')");
    Array const grid(py.get<double>("g"));
    double const* grids[] = {grid.data(), grid.data(), grid.data()};
    // The coordinates lie n / 16 apart, which matches the rows of x.reshape(16, -1) in `onGrid`:
    // with 2^20 queries, the second coordinate starts at 2^20 and the third at 2^21.
    double const* queries[] = {query.data(), query.data() + n / 16, query.data() + n / 8};
    size_t const valueSz[] = {points, points, points};
    compare(name, peer, call, [&] {
      Interpnd_NonCompactQuery::Invoker<double, double>()(nullptr, out.data(), grids, x.data(), queries,
                                                          valueSz, dims, count, 0, InterpType::Linear,
                                                          InterpType::Linear, dims);
    });
  };
  // Python evaluates this text inside `compare`, after `interpolate` has set g, d and v for the
  // case at hand.
  std::string const onGrid = "interpolate.RegularGridInterpolator([g] * d, v)(x.reshape(16, -1)[:d].T)";
  // This case and the next differ in the queries alone, so their times show what the order of the
  // queries costs.
  interpolate("1-D, 2^24 sorted queries", 1, 1024, n, ordered, "numpy.interp", "np.interp(ordered, g, v)");
  interpolate("1-D, 2^24 random queries", 1, 1024, n, x, "numpy.interp", "np.interp(x, g, v)");
  interpolate("2-D, 2^20 queries", 2, 512, n / 16, x, "RegularGridInterpolator", onGrid);
  interpolate("3-D, 2^20 queries", 3, 64, n / 16, x, "RegularGridInterpolator", onGrid);
}
