// Both forms of the histogram against NumPy.

#pragma once

#include "gpukernels/reductions/histc.hpp"
#include "tests/gpukernels/reductions/calls.hpp"

namespace test {

// The edges are 0, 1, ..., and the data are halves that pass them on both sides.
template <class T>
void checkHistograms(size_t numBins, Shape const& shape) {
  SCOPED_TRACE(testing::Message() << numBins << " bins of " << shape);
  Python py;
  py.run("n = " + std::to_string(numBins) + "; shape = " + testing::PrintToString(shape));
  // The data run from -1 to n + 0.5 in halves. Bin 0 means outside the edges and is dropped from
  // the counts. The last edge is a bin of its own: with n = 26, 25 falls in bin 26 and 25.5 in
  // none.
  py.run(R"(
    x = np.random.default_rng(1).integers(-2, 2 * n + 2, shape) / 2
    bins = np.where(x > n - 1, 0, np.searchsorted(np.arange(n), x, side='right'))
    counts = np.apply_along_axis(np.bincount, 1, bins, minlength=n + 1)[:, 1:])");
  DeviceArray<T> const data(py.get<T>("x")), edges(py.get<T>("np.arange(n)"));
  // The colon form takes only the first and last edge, which with numBins edges means a spacing of
  // 1.
  T const ends[] = {0, static_cast<T>(numBins - 1)};
  auto const check = [&](auto invoker, T const* edgesOrEnds) {
    DeviceArray<unsigned> const counts(py.get<unsigned>("0 * counts"));
    DeviceArray<double> const bins(data.size());
    // The second run passes no array for the bin numbers, so bins keeps the result of the first.
    for (double* const binNumbers : {bins.data(), static_cast<double*>(nullptr)}) {
      invoker(nullptr, counts.data(), binNumbers, data.data(), edgesOrEnds, numBins, shape.stride,
              shape.length, shape.pages);
    }
    // The kernels add to the counts they are given. Starting from zero, two runs must yield
    // exactly twice NumPy's counts.
    EXPECT_TRUE(allIdentical(counts.read(), py.get<unsigned>("2 * counts")));
    EXPECT_TRUE(allIdentical(bins.read(), py.get<double>("bins")));
  };
  check(gpuruntime::HistCGeneralForm::Invoker<T>(), edges.data());
  check(gpuruntime::HistCColonForm::Invoker<T>(), ends);
}

}  // namespace test
