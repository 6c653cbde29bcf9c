// Sorting, set membership and accumulation by unsorted subscripts, beside what the machine can do with the
// same bytes (a parallel memcpy on all cores) and beside NumPy on one thread. Our side runs on the CPU
// device, on all cores. Each case names the memory that one of its runs held beyond its inputs and outputs,
// at its peak.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gpukernels/build/colon.hpp"
#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/indexing/ismember.hpp"
#include "gpukernels/sorting/sort.hpp"
#include "tests/gpukernels/support.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/limits.hpp"
#include "tests/support/peak_memory.hpp"

namespace gpuruntime {
namespace {

template <class T>
using Array = test::DeviceArray<T>;

std::string const ours = ", CPU device, all cores";
std::string const numpy = ", 1 thread";

struct Timing {
  double ms;
  // Growth of the peak above the memory resident just before the run, not the total of the
  // process.
  double peakBytes;
};

// The shortest of five runs, with `restore` untimed before each; and the peak of one more.
Timing timeRuns(std::function<void()> const& restore, std::function<void()> const& work) {
  double ms = INFINITY;
  for (int run = 0; run < 5; ++run) {
    // The work may sort its input in place; without this, later runs would be timed on data
    // already in order.
    restore();
    // A single run per call, because `restore` has to come between runs and outside the measured
    // time.
    ms = std::min(ms, bench::bestOf(1, [&] {
                    work();
                    // Launches may return before the device has finished, so the wait belongs to
                    // the measured time.
                    test::check(cudaDeviceSynchronize());
                  }));
  }
  // Restoring comes before the reset, so that its own memory use does not enter the peak.
  restore();
  bench::resetPeakResidentBytes();
  // The inputs and outputs are already resident and count in this baseline. If it is 500 MiB and
  // the peak reaches 628 MiB, the work itself is charged with 128 MiB.
  double const before = bench::peakResidentBytes();
  work();
  test::check(cudaDeviceSynchronize());
  return {ms, bench::peakResidentBytes() - before};
}

// As timeRuns, but with a run of the peer just before and just after each of ours, so that both see the same
// load, which on a shared machine changes from one moment to the next; the medians of 15 rounds.
struct Pair {
  Timing ours;
  double peerMs;
};

Pair timeBeside(std::function<void()> const& restore, std::function<void()> const& work,
                std::function<double()> const& peerMs) {
  std::vector<double> ours, peer;
  for (int round = 0; round < 15; ++round) {
    // Restoring first keeps it from separating our run from the two peer runs around it.
    restore();
    peer.push_back(peerMs());
    ours.push_back(bench::bestOf(1, [&] {
      work();
      test::check(cudaDeviceSynchronize());
    }));
    peer.push_back(peerMs());
  }
  // Reorders its vector, which is not needed in order again. Of our 15 times it takes the 8th
  // smallest; of the peer's 30 it takes the 16th, the upper of the two in the middle.
  auto const median = [](std::vector<double>& ms) {
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
  };
  restore();
  bench::resetPeakResidentBytes();
  double const before = bench::peakResidentBytes();
  work();
  test::check(cudaDeviceSynchronize());
  return {{median(ours), bench::peakResidentBytes() - before}, median(peer)};
}

// Starts with a comma because it is appended to the name of a case: 134217728 bytes become ", peak
// +128 MiB".
std::string peak(Timing const& timing) {
  char text[48];
  std::snprintf(text, sizeof text, ", peak +%.0f MiB", timing.peakBytes / (1 << 20));
  return text;
}

template <class T>
void copyTo(Array<T> const& to, Array<T> const& from) {
  // The size of `to` sets the amount copied, so `from` must hold at least as many elements.
  test::check(cudaMemcpy(to.data(), from.data(), to.size() * sizeof(T), cudaMemcpyDeviceToDevice));
}

void timeSortWithIndices(test::Python& py) {
  py.run("x = rng.standard_normal(2**24)");
  Array<double> const x(py.get<double>("x")), values(x.size()), indices(x.size());
  auto const restore = [&] {
    // Both arrays are rearranged by the sort, so both are reset. The indices count from 1, which
    // is why the check adds 1 to NumPy's.
    copyTo(values, x);
    IntColon::Invoker<double>()(nullptr, x.size(), indices.data(), 1, 1);
  };
  Timing const sort = timeRuns(
      restore, [&] { SortVector::Invoker<double>()(values.data(), indices.data(), values.size(), true); });
  // This overwrites the sorted values, which are no longer needed: the check below reads the
  // indices, and the copy leaves those alone.
  double const copyMs = bench::parallelCopyMs(values.data(), x.data(), x.size() * sizeof(double));
  py.set("ours", indices.read());
  // A stable peer fixes the order of equal values too, so there is exactly one right answer to
  // compare with.
  double const peerMs = py.bestOf(3, "theirs = np.argsort(x, kind='stable')");
  bench::require(py.scalar<bool>("np.array_equal(ours, theirs + 1)"), "SortVector orders otherwise");

  std::string const name = "SortVector with indices, 2^24 doubles" + ours + peak(sort);
  // The target is a share of the copy's speed: 1/30 means that the sort may take up to thirty
  // times as long as copying the doubles.
  bench::report("gpukernels", {name, "parallel memcpy of the doubles, all cores", sort.ms, copyMs, 1.0 / 30});
  bench::report("gpukernels", {name, "numpy.argsort, stable" + numpy, sort.ms, peerMs, 0});
}

void timeIsMember(test::Python& py) {
  // The members are 10^6 distinct numbers out of 2 * 10^6, so about half of the queries are found.
  // They are sorted here, outside the timed search.
  py.run(R"(
    members = np.sort(rng.permutation(2 * 10**6)[:10**6]).astype(float)
    queries = rng.integers(0, 2 * 10**6, 10**7).astype(float)
  )");
  Array<double> const set(py.get<double>("members")), query(py.get<double>("queries"));
  Array<bool> const found(query.size());
  // Serves just as the destination of the peer's memcpy, so that the copy does not disturb the
  // queries.
  Array<double> const copied(query.size());
  auto const [search, copyMs] = timeBeside(
      [] {},
      [&] {
        IsMember1Arg::Invoker<double>()(query.data(), query.size(), set.data(), set.size(), found.data());
      },
      [&] { return bench::parallelCopyMs(copied.data(), query.data(), query.size() * sizeof(double), 1); });
  py.set("ours", found.read());
  double const peerMs = py.bestOf(3, "theirs = np.isin(queries, members)");
  bench::require(py.scalar<bool>("np.array_equal(ours != 0, theirs)"), "IsMember1Arg finds otherwise");

  std::string const name = "IsMember1Arg, 10^7 doubles in a sorted set of 10^6" + ours + peak(search);
  bench::report("gpukernels",
                {name, "parallel memcpy of the queries, all cores", search.ms, copyMs, 1.0 / 40});
  bench::report("gpukernels", {name, "numpy.isin" + numpy, search.ms, peerMs, 0});
}

// As a user asks where the queries are in an unsorted set: sort the set with its indices, then search it.
void timeSortAndLocate(test::Python& py) {
  py.run(R"(
    members = rng.permutation(2 * 10**6)[:10**6].astype(float)
    queries = rng.integers(0, 2 * 10**6, 10**7).astype(float)
  )");
  Array<double> const set(py.get<double>("members")), query(py.get<double>("queries"));
  Array<double> const sorted(set.size()), indices(set.size()), locations(query.size()), copied(query.size());
  Array<bool> const found(query.size());
  auto const restore = [&] {
    copyTo(sorted, set);
    // The indices start as 1, 2, 3 and so on, and the sort carries them along. For the set {30,
    // 10, 20} they end as {2, 3, 1} beside {10, 20, 30}, so a query of 30 is located at 1, its
    // place in the unsorted set.
    IntColon::Invoker<double>()(nullptr, set.size(), indices.data(), 1, 1);
  };
  auto const [search, copyMs] = timeBeside(
      restore,
      [&] {
        // The sort has to come first, since the search below takes its sorted values and its
        // indices. Both count towards the time and the peak.
        SortVector::Invoker<double>()(sorted.data(), indices.data(), sorted.size(), true);
        IsMember2Arg::Invoker<double>()(nullptr, query.data(), query.size(), sorted.data(), sorted.size(),
                                        indices.data(), found.data(), locations.data());
      },
      [&] { return bench::parallelCopyMs(copied.data(), query.data(), query.size() * sizeof(double), 1); });
  py.set("found", found.read());
  py.set("where", locations.read());
  // numpy.isin tells membership but no places, so the locations get a check of their own below.
  double const peerMs = py.bestOf(3, "theirs = np.isin(queries, members)");
  bench::require(py.scalar<bool>("np.array_equal(found != 0, theirs)"), "IsMember2Arg finds otherwise");
  // Each location found must lead back to the query's value in the unsorted set, and a query that
  // is not found must have location 0. The members are distinct, so no second place could also be
  // right.
  bench::require(
      py.scalar<bool>("np.array_equal(members[where[theirs].astype(int) - 1], queries[theirs]) and "
                      "not where[~theirs].any()"),
      "IsMember2Arg locates otherwise");

  std::string const name =
      "SortVector of a set of 10^6 and IsMember2Arg of 10^7 doubles" + ours + peak(search);
  bench::report("gpukernels",
                {name, "parallel memcpy of the queries, all cores", search.ms, copyMs, 1.0 / 30});
  bench::report("gpukernels", {name, "numpy.isin" + numpy, search.ms, peerMs, 0});
}

void timeAccumulation(test::Python& py) {
  py.run(R"(
    n, cells = 10**7, 10**5
    k = rng.integers(0, cells, n)
    w = rng.integers(0, 1000, n).astype(float)
  )");
  // `n` and `cells` repeat the values in the Python code above and must change together with them.
  size_t const n = 10'000'000, cells = 100'000, workSize = getNumElementsWorkingMemoryNeededForAccumarray(n);
  // Subscripts count from 1 here, while numpy.bincount takes `k`, which counts from 0.
  Array<int> const keys(py.get<int>("k + 1")), subs(n), workSubs(workSize);
  Array<double> const weights(py.get<double>("w")), vals(n), workVals(workSize), out(cells);
  auto const restore = [&] {
    // Sorting rearranges subscripts and values together, so both must return to the unsorted input
    // before each run.
    copyTo(subs, keys);
    copyTo(vals, weights);
  };
  // Whole numbers, so that the sums are exact in any order.
  Timing const sum = timeRuns(restore, [&] {
    // Brings equal subscripts next to each other, with each value following its subscript, before
    // AccumArray adds them up.
    AccumArrayVectorSortHelper::Invoker<double>()(nullptr, subs.data(), vals.data(), n);
    // Clearing is part of the timed work. It also leaves 0 in a cell that no subscript names, as
    // numpy.bincount does.
    test::check(cudaMemset(out.data(), 0, cells * sizeof(double)));
    AccumArray::Invoker<double>()(nullptr, out.data(), subs.data(), vals.data(), workSubs.data(),
                                  workVals.data(), cells, n, AccumArrayFunction::Sum,
                                  AccumArrayMode::AllPasses);
  });
  // The two copies are timed one after the other and added: 80 MB of values and 40 MB of
  // subscripts.
  double const copyMs = bench::parallelCopyMs(vals.data(), weights.data(), n * sizeof(double)) +
                        bench::parallelCopyMs(subs.data(), keys.data(), n * sizeof(int));
  py.set("ours", out.read());
  // `minlength` keeps the result at 10^5 cells even if the highest ones receive nothing, so that
  // the lengths agree.
  double const peerMs = py.bestOf(3, "theirs = np.bincount(k, weights=w, minlength=cells)");
  bench::require(py.scalar<bool>("np.array_equal(ours, theirs)"), "AccumArray sums otherwise");

  std::string const name = "Sort and AccumArray, 10^7 doubles into 10^5 cells" + ours + peak(sum);
  bench::report("gpukernels",
                {name, "parallel memcpy of values and subscripts, all cores", sum.ms, copyMs, 0});
  bench::report("gpukernels", {name, "numpy.bincount with weights" + numpy, sum.ms, peerMs, 3});
}

}  // namespace
}  // namespace gpuruntime

int main() {
  test::Python py;
  // The four functions draw from this one generator in turn, so changing their order, or what one
  // of them draws, changes the data of those after it.
  py.run("rng = np.random.default_rng(1)");
  gpuruntime::timeSortWithIndices(py);
  gpuruntime::timeIsMember(py);
  gpuruntime::timeSortAndLocate(py);
  gpuruntime::timeAccumulation(py);
}
