// Comparison, reductions, scans, search and sorting of 2^24 doubles. The peers allocate their results, as
// NumPy's users do. Our times for work in place include copying the input.

#include "bench/gpukernels/comparison.hpp"
#include "gpukernels/build/colon.hpp"
#include "gpukernels/elmath/compare.hpp"
#include "gpukernels/elmath/predicates.hpp"
#include "gpukernels/elmath/vector_checks.hpp"
#include "gpukernels/indexing/find.hpp"
#include "gpukernels/indexing/ismember.hpp"
#include "gpukernels/reductions/extremes.hpp"
#include "gpukernels/reductions/histc.hpp"
#include "gpukernels/reductions/scans.hpp"
#include "gpukernels/reductions/sum_product.hpp"
#include "gpukernels/sorting/sort.hpp"

namespace gpuruntime {
namespace {

using Doubles = test::DeviceArray<double>;

void copy(double* to, double const* from) {
  test::check(cudaMemcpy(to, from, n * sizeof(double), cudaMemcpyDeviceToDevice));
}

void timeTests(Comparison& c, double const* x) {
  // `y` is x rounded down to an even number, so the two are equal for about half of the elements.
  Doubles const y(c.py.get<double>("y"));
  c.time<bool>("ElementwiseCompare", "numpy.equal", "x == y", [&](bool* out) {
    ElementwiseCompare::Invoker<double, double>()(nullptr, n, out, x, y.data(), false);
  });
  auto const anyNaN = [&](bool* out) {
    // The check returns its answer to the host. Writing it into a one-byte output lets `time` read
    // and compare it like any other result. The input has no NaN, so no early hit can shorten the
    // search.
    test::check(cudaMemset(out, CheckNaN::Invoker<double>()(nullptr, x, n), 1));
  };
  c.time<bool>("CheckNaN", "numpy.isnan and any", "np.isnan(x).any()", anyNaN, "ours[0] == theirs[0]", 1, 1);
}

void timeReductions(Comparison& c, double const* x) {
  auto const sum = [&](std::string const& name, std::string const& peerCode, size_t length, size_t stride) {
    // Each sum takes `length` elements that lie `stride` apart, giving n / length results: 4096
    // for columns or rows, 2^20 for segments of 16.
    auto const work = [&](double* out) { SumNative::Invoker<double>()(nullptr, out, x, n, length, stride); };
    c.time("SumNative " + name, "numpy.sum", peerCode, work, equal, 1, n / length);
  };
  sum("of columns", "matrix.sum(axis=0)", side, 1);
  sum("of rows", "matrix.sum(axis=1)", side, side);
  sum("of segments of 16", "x.reshape(-1, 16).sum(axis=1)", 16, 1);

  Doubles const perLine(side);
  // The maxima go to `perLine` and are not compared; the one-based indices are the output. NumPy
  // returns the first of equal maxima, so ties must be resolved the same way here.
  auto const argmax = [&](double* out) {
    MaxWithIndex::Invoker<double>()(nullptr, perLine.data(), out, x, n, side, 1, 1);
  };
  c.time("MaxWithIndex of columns", "numpy.argmax", "matrix.argmax(axis=0) + 1", argmax, equal, 1, side);

  for (size_t const stride : {size_t{1}, side}) {
    c.time(stride == 1 ? "CumSum of columns" : "CumSum of rows", "numpy.cumsum",
           stride == 1 ? "matrix.T.cumsum(axis=1).T" : "matrix.T.cumsum(axis=0).T", [&](double* out) {
             // CumSum works in place, so each run needs fresh input, or it would sum the previous
             // run's sums.
             copy(out, x);
             CumSum::Invoker<double>()(nullptr, perLine.data(), out, n, side, stride);
           });
  }

  Doubles const edges(c.py.get<double>("edges"));
  auto const count = [&](unsigned* counts) {
    // Counts start from zero in each run, so that nothing carries over from the one before.
    test::check(cudaMemset(counts, 0, edges.size() * sizeof(unsigned)));
    HistCGeneralForm::Invoker<double>()(nullptr, counts, nullptr, x, edges.data(), edges.size(), 1, n, 1);
  };
  // The 100 edges bound 99 bins, while ours has one count per edge, so the last is left out.
  // NumPy's last bin includes its upper edge, 10^6, but x stays below that, so the difference
  // cannot show.
  c.time<unsigned>("HistCGeneralForm, 100 edges", "numpy.histogram", "np.histogram(x, edges)[0]", count,
                   "np.array_equal(ours[:-1], theirs)", 1, edges.size());
}

void timeSearches(Comparison& c, double const* x) {
  Doubles const sparse(c.py.get<double>("sparse")), counts(n), totals(side), total(1);
  // The number of hits is needed before the timed work, since it sets the size of the output
  // array.
  auto const found = c.py.scalar<size_t>("np.count_nonzero(sparse)");
  auto const find = [&](double* out) {
    // The flags are summed within segments of 4096, then the segment totals are summed, and the
    // adjustment joins these into one running count. If the first segments hold 3, 0 and 2 hits,
    // the running totals are 3, 3 and 5, so the first hit of the third segment is number 4. Each
    // step reads what the one before wrote, so the order is fixed.
    FlagNonZero::Invoker<double>()(nullptr, counts.data(), sparse.data(), n);
    CumSum::Invoker<double>()(nullptr, totals.data(), counts.data(), n, side, 1);
    CumSum::Invoker<double>()(nullptr, total.data(), totals.data(), side, side, 1);
    CumSumAdjust::Invoker<double>()(nullptr, totals.data(), counts.data(), n, side, side, 1);
    Find1D::Invoker<double>()(nullptr, out, sparse.data(), counts.data(), found, n, FindFirst);
  };
  c.time("Find1D with its running count", "numpy.flatnonzero", "np.flatnonzero(sparse)", find,
         "np.array_equal(ours, theirs + 1)", 1, found);

  // The members are the multiples of 100 below 10^6, in ascending order, so about one query in a
  // hundred is found.
  Doubles const set(c.py.get<double>("members"));
  c.time<bool>("IsMember1Arg, 10^4 values", "numpy.isin", "np.isin(x, members)",
               [&](bool* out) { IsMember1Arg::Invoker<double>()(x, n, set.data(), set.size(), out); });

  Doubles const sorted(n);
  c.time("SortVector with indices", "numpy.argsort, stable", "np.argsort(x, kind='stable')",
         [&](double* indices) {
           // Sorting happens in place, so values and indices are set anew for each run. The
           // indices start at 0 to match argsort. With 2^24 draws from 10^6 values, each occurs
           // about 17 times, so the indices agree only if equal values keep their order.
           copy(sorted.data(), x);
           IntColon::Invoker<double>()(nullptr, n, indices, 0, 1);
           SortVector::Invoker<double>()(sorted.data(), indices, n, true);
         });
}

}  // namespace
}  // namespace gpuruntime

int main() {
  gpuruntime::Comparison comparison;
  // Whole numbers, so that sums are exact in any order.
  comparison.py.run(R"(
    rng = np.random.default_rng(1)
    x = rng.integers(0, 10**6, 2**24).astype(float)
    matrix = x.reshape(4096, 4096, order='F')
    y, sparse = x - x % 2, x * (x % 10 == 0)
    edges, members = np.linspace(0, 10**6, 100), np.arange(10**4) * 100.0
  )");
  test::DeviceArray<double> const x(comparison.py.get<double>("x"));
  gpuruntime::timeTests(comparison, x.data());
  gpuruntime::timeReductions(comparison, x.data());
  gpuruntime::timeSearches(comparison, x.data());
  // Cases enter this mean through `time`, so it has to come after the three functions above.
  comparison.reportMean("Reductions, search and sorting");
}
