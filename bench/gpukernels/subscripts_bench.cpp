// Indexing and accumulation of 2^24 doubles. NumPy gets integer indices that count from 0, its best case.

#include "bench/gpukernels/comparison.hpp"
#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/indexing/sub2ind2sub.hpp"
#include "gpukernels/indexing/subsasgn.hpp"
#include "gpukernels/indexing/subsref.hpp"

namespace gpuruntime {
namespace {

using Doubles = test::DeviceArray<double>;

// Times indexing and accumulation kernels on the device against NumPy expressions on the same
// data. main first defines n, rng, x and two helpers in the Python session, which the timing
// functions rely on, then shares one device copy of x among those that need values. Each function
// draws its own subscripts in Python and fetches them for the kernel.
constexpr size_t cells = 10000;

// A permutation names each position once, so no two writes of the scatter meet and its result does
// not depend on their order.
void timeGatherAndScatter(Comparison& c, double const* x) {
  c.py.run("i = rng.permutation(n); r = np.zeros(n)");
  Doubles const i(c.py.get<double>("i + 1"));
  c.time("Subsasgn3D, 2^24 doubles by a random vector", "r[i] = x", "assign(r, i, x)", [&](double* out) {
    Subsasgn3D<VectorSubs, NoSubs, NoSubs>::Invoker<double>()(nullptr, n, out, x, n, n, i.data(), 1, 1, {}, 1,
                                                              1, {});
  });
  c.time("Subsref3D, 2^24 doubles by a random vector", "x[i]", "x[i]", [&](double* out) {
    Subsref3D<VectorSubs, NoSubs, NoSubs>::Invoker<double>()(nullptr, n, out, x, n, n, i.data(), 1, 1, {}, 1,
                                                             1, {});
  });
}

void timeRanges(Comparison& c, double const* x) {
  c.py.run("m = x.reshape((4096, 4096), order='F'); r = np.zeros((2048, 4094), order='F')");
  // Each pair is a start and a step. {1, 2} over 2048 rows takes 1, 3, ... 4095, which is ::2 from
  // 0; {2, 1} over 4094 columns takes 2 to 4095, which is 1:-1.
  auto const select = [&](double* out) {
    Subsref3D<RangeSubs, RangeSubs, NoSubs>::Invoker<double>()(nullptr, 0, out, x, side, side / 2, {1, 2},
                                                               side, side - 2, {2, 1}, 1, 1, {});
  };
  c.time("Subsref3D, two ranges of 4096 x 4096 doubles", "r[:] = m[::2, 1:-1]",
         "assign(r, ..., m[::2, 1:-1])", select, equal, 1, side / 2 * (side - 2));
}

// Only the column is shifted. For i = 3 and j = 2 the kernel gets row 3 and column 3, and 3 + (3 -
// 1) * 4096 = 8195 is also NumPy's answer.
void timeSub2Ind(Comparison& c) {
  c.py.run("i, j = rng.integers(0, 4096, (2, n))");
  // Rows from 0 give NumPy's indices.
  Doubles const row(c.py.get<double>("i")), column(c.py.get<double>("j + 1"));
  c.time("Sub2Ind2D, 2^24 doubles", "numpy.ravel_multi_index",
         "np.ravel_multi_index((i, j), (4096, 4096), order='F')", [&](double* out) {
           Sub2Ind2D::Invoker<double>()(nullptr, n, out, row.data(), column.data(), side);
         });
}

void timeAccumulation(Comparison& c, double const* x) {
  size_t const workSize = getNumElementsWorkingMemoryNeededForAccumarray(n);
  test::DeviceArray<int> const subs(n), workSubs(workSize);
  Doubles const vals(n), workVals(workSize);
  std::vector<int> keys;
  // The sort reorders subs and vals in place, so without a reload a second run would start from
  // sorted data. keys is captured by reference, so this copies whatever it holds when called.
  auto const restore = [&] {
    test::check(cudaMemcpy(subs.data(), keys.data(), n * sizeof(int), cudaMemcpyHostToDevice));
    test::check(cudaMemcpy(vals.data(), x, n * sizeof(double), cudaMemcpyDeviceToDevice));
  };
  auto const sum = [&](double* out) {
    AccumArray::Invoker<double>()(nullptr, out, subs.data(), vals.data(), workSubs.data(), workVals.data(),
                                  cells, n, AccumArrayFunction::Sum, AccumArrayMode::AllPasses);
  };
  auto const sortAndSum = [&](double* out) {
    AccumArrayVectorSortHelper::Invoker<double>()(nullptr, subs.data(), vals.data(), n);
    sum(out);
  };

  // The peer is given the starts of the runs.
  c.py.run(
      "k = rng.integers(0, 10000, n); ordered = np.sort(k); starts = np.searchsorted(ordered, range(10000))");
  // reduceat adds up x from each start to the next. An empty cell would yield one element instead
  // of 0, but with about 1,678 keys per cell none is to be expected.
  keys = c.py.get<int>("ordered + 1");
  c.time("AccumArray, 2^24 sorted doubles into 10^4 cells", "numpy.add.reduceat",
         "np.add.reduceat(x, starts)", sum, equal, 1, cells, restore);
  // x holds whole numbers below 1000, so a sum stays under 1.7e10 and is exact in any order of
  // adding.
  keys = c.py.get<int>("k + 1");
  c.time("Sort and AccumArray, 2^24 doubles into 10^4 cells", "numpy.add.at", "add_at(np.zeros(10000), k, x)",
         sortAndSum, equal, 1, cells, restore);
}

}  // namespace
}  // namespace gpuruntime

int main() {
  gpuruntime::Comparison comparison;
  // Assignment is a statement in Python; assign and add_at return the array so that they can stand
  // in an expression.
  comparison.py.run(R"(
    n = 2**24
    rng = np.random.default_rng(1)
    x = rng.integers(0, 1000, n).astype(float)

    def assign(out, where, values):
        out[where] = values
        return out

    def add_at(out, where, values):
        np.add.at(out, where, values)
        return out
  )");
  test::DeviceArray<double> const x(comparison.py.get<double>("x"));
  gpuruntime::timeGatherAndScatter(comparison, x.data());
  gpuruntime::timeRanges(comparison, x.data());
  gpuruntime::timeSub2Ind(comparison);
  gpuruntime::timeAccumulation(comparison, x.data());
  comparison.reportMean("Indexing and accumulation");
}
