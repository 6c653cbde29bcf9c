// Indexing and accumulation of 2^24 doubles. NumPy gets integer indices that count from 0, its best case.

#include <algorithm>

#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/indexing/sub2ind2sub.hpp"
#include "gpukernels/indexing/subsasgn.hpp"
#include "gpukernels/indexing/subsref.hpp"
#include "tests/gpukernels/support.hpp"
#include "tests/support/benchmark.hpp"

namespace {

using namespace gpuruntime;
using Doubles = test::DeviceArray<double>;

constexpr size_t side = 1 << 12, n = side * side, cells = 10000;

class Comparison {
 public:
  Comparison() {
    py.run("n = 1 << 24; rng = np.random.default_rng(1); x = rng.integers(0, 1000, n).astype(float)");
  }

  // The peer leaves its result in `r`. `restore` is not timed.
  void time(
      std::string const& name, std::string const& peerName, std::string const& peer, Doubles const& result,
      std::function<void()> const& ours, std::function<void()> const& restore = [] {}) {
    double oursMs = INFINITY;
    for (int run = 0; run < 5; ++run) {
      restore();
      oursMs = std::min(oursMs, bench::bestOf(1, [&] {
                          ours();
                          test::check(cudaDeviceSynchronize());
                        }));
    }
    double const peerMs = py.bestOf(5, peer);
    bench::require(result.read() == py.get<double>("r"), name + ": the results differ");
    bench::report("gpukernels",
                  {name + ", CPU device, all cores", peerName + ", 1 thread", oursMs, peerMs, 1});
    oursLog_ += std::log(oursMs);
    peerLog_ += std::log(peerMs);
    ++cases_;
  }

  void reportMean() const {
    bench::report("gpukernels", {"Indexing and accumulation, geometric mean", "NumPy, 1 thread",
                                 std::exp(oursLog_ / cases_), std::exp(peerLog_ / cases_), 3});
  }

  test::Python py;

 private:
  double oursLog_ = 0, peerLog_ = 0;
  int cases_ = 0;
};

void timeGatherAndScatter(Comparison& c) {
  c.py.run("i = rng.permutation(n); r = np.zeros(n)");
  Doubles const x(c.py.get<double>("x")), i(c.py.get<double>("i + 1")), out(n);
  c.time("Subsasgn3D, 2^24 doubles by a random vector", "r[i] = x", "r[i] = x", out, [&] {
    Subsasgn3D<VectorSubs, NoSubs, NoSubs>::Invoker<double>()(nullptr, n, out.data(), x.data(), n, n,
                                                              i.data(), 1, 1, {}, 1, 1, {});
  });
  c.time("Subsref3D, 2^24 doubles by a random vector", "x[i]", "r = x[i]", out, [&] {
    Subsref3D<VectorSubs, NoSubs, NoSubs>::Invoker<double>()(nullptr, n, out.data(), x.data(), n, n, i.data(),
                                                             1, 1, {}, 1, 1, {});
  });
}

void timeRanges(Comparison& c) {
  c.py.run("m = x.reshape((4096, 4096), order='F'); r = np.zeros((2048, 4094), order='F')");
  Doubles const x(c.py.get<double>("x")), out(side / 2 * (side - 2));
  c.time("Subsref3D, two ranges of 4096 x 4096 doubles", "r[:] = m[::2, 1:-1]", "r[:] = m[::2, 1:-1]", out,
         [&] {
           Subsref3D<RangeSubs, RangeSubs, NoSubs>::Invoker<double>()(
               nullptr, 0, out.data(), x.data(), side, side / 2, {1, 2}, side, side - 2, {2, 1}, 1, 1, {});
         });
}

void timeSub2Ind(Comparison& c) {
  c.py.run("i, j = rng.integers(0, 4096, (2, n))");
  // Rows from 0 give NumPy's indices.
  Doubles const row(c.py.get<double>("i")), column(c.py.get<double>("j + 1")), out(n);
  c.time("Sub2Ind2D, 2^24 doubles", "numpy.ravel_multi_index",
         "r = np.ravel_multi_index((i, j), (4096, 4096), order='F')", out,
         [&] { Sub2Ind2D::Invoker<double>()(nullptr, n, out.data(), row.data(), column.data(), side); });
}

void timeAccumulation(Comparison& c) {
  size_t const workSize = getNumElementsWorkingMemoryNeededForAccumarray(n);
  test::DeviceArray<int> const subs(n), workSubs(workSize);
  Doubles const vals(n), workVals(workSize), out(cells);
  auto const values = c.py.get<double>("x");
  std::vector<int> keys;
  auto const restore = [&] {
    test::check(cudaMemcpy(subs.data(), keys.data(), n * sizeof(int), cudaMemcpyHostToDevice));
    test::check(cudaMemcpy(vals.data(), values.data(), n * sizeof(double), cudaMemcpyHostToDevice));
  };
  auto const sum = [&] {
    AccumArray::Invoker<double>()(nullptr, out.data(), subs.data(), vals.data(), workSubs.data(),
                                  workVals.data(), cells, n, AccumArrayFunction::Sum,
                                  AccumArrayMode::AllPasses);
  };
  auto const sortAndSum = [&] {
    AccumArrayVectorSortHelper::Invoker<double>()(nullptr, subs.data(), vals.data(), n);
    sum();
  };

  c.py.run("k = rng.integers(0, 10000, n); ordered = np.sort(k); cells = np.arange(10000)");
  keys = c.py.get<int>("ordered + 1");
  c.time("AccumArray, 2^24 sorted doubles into 10^4 cells", "numpy.add.reduceat",
         "r = np.add.reduceat(x, np.searchsorted(ordered, cells))", out, sum, restore);
  keys = c.py.get<int>("k + 1");
  c.time("Sort and AccumArray, 2^24 doubles into 10^4 cells", "numpy.add.at",
         "r = np.zeros(10000); np.add.at(r, k, x)", out, sortAndSum, restore);
}

}  // namespace

int main() {
  Comparison comparison;
  timeGatherAndScatter(comparison);
  timeRanges(comparison);
  timeSub2Ind(comparison);
  timeAccumulation(comparison);
  comparison.reportMean();
}
