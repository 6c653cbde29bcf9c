// Three sets of rows.
//
// 10^8 doubles on all cores, each call beside one parallel read of the same data, which is the least that any
// pass over them takes; a copy into a fresh array, such as the bin indices are written into, is reported too.
// The results are checked against std::upper_bound on every element.
//
// Calls among even bins beside the search from the bin width's guess, as the bundles took it for every call
// before they chose a way: the same loops, compiled into this program, on all cores. Among many bins the
// bundles keep that search; among 1000 and 4096 they take the table, which must beat it. The results must be
// identical.
//
// 10^7 doubles in 1000 bins, beside NumPy, which uses one thread.

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "extensions/binning/discretize_loops.hpp"
#include "extensions/binning/histcounts_loops.hpp"
#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/limits.hpp"
#include "tests/support/peak_memory.hpp"
#include "tests/support/python.hpp"

namespace {

std::string threadsText(int threads) {
  return std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

// ---- Beside the speed of memory

constexpr std::size_t kLargeCount = 100'000'000;

struct EdgeSet {
  char const* name;
  std::size_t nBins;
  double target;  // the least read time / call time aimed for
  double (*edge)(double fraction);
};

// Uneven edges are spaced as x^3: dense near 0, where a bin is 10^-12 wide, and 3 * 10^-4 wide near 1.
constexpr EdgeSet kEdgeSets[] = {
    {"even, 10 bins", 10, 1.0 / 3, [](double t) { return t; }},
    {"even, 10^4 bins", 10'000, 0, [](double t) { return t; }},
    {"x^3, 10^4 bins", 10'000, 1.0 / 8, [](double t) { return t * t * t; }},
};

enum class Call { kCounts, kCountsAndIndices, kDiscretize };

struct CallCase {
  Call call;
  char const* name;
};

constexpr CallCase kCalls[] = {
    {Call::kCounts, "histcountsext"},
    {Call::kCountsAndIndices, "histcountsext, 2 outputs"},
    {Call::kDiscretize, "discretizeext"},
};

test::Array uniformData(std::size_t count) {
  qxSize const dims[] = {1, count};
  test::Array x = matrix::create<double>(dims, {});
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> uniform(0, 1);
  for (double& value : matrix::real<double>(x.get())) value = uniform(random);
  return x;
}

// The bin of each element, counted from 1, by the standard library's own bisection.
std::vector<std::uint16_t> expectedBins(std::span<double const> x, std::vector<double> const& edges) {
  std::vector<std::uint16_t> bins(x.size());
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, x.size()), [&](tbb::blocked_range<std::size_t> r) {
    for (std::size_t i = r.begin(); i < r.end(); ++i) {
      auto const above = std::upper_bound(edges.begin(), edges.end() - 1, x[i]);
      bins[i] = static_cast<std::uint16_t>(above - edges.begin());
    }
  });
  return bins;
}

bool sameBins(test::Array const& actual, std::vector<std::uint16_t> const& expected) {
  auto const values = matrix::real<double>(actual.get());
  return std::equal(values.begin(), values.end(), expected.begin(), expected.end(),
                    [](double value, std::uint16_t bin) { return value == bin; });
}

bool sameCounts(test::Array const& actual, std::vector<std::uint16_t> const& bins, std::size_t nBins) {
  std::vector<double> counts(nBins);
  for (std::uint16_t const bin : bins) counts[bin - 1] += 1;
  return test::values(actual) == counts;
}

// The fastest of a few calls; freeing the output of the one before is not timed.
double bestCallMs(runtime::Bundle& bundle, int outputs, runtime::Inputs const& inputs,
                  runtime::Outputs& result) {
  double best = std::numeric_limits<double>::infinity();
  for (int run = 0; run < 5; ++run) {
    result.clear();
    best = std::min(best, bench::bestOf(1, [&] { result = bundle.call(outputs, inputs); }));
  }
  return best;
}

void reportBesideTheRead() {
  int const threads = tbb::info::default_concurrency();
  test::Array const x = uniformData(kLargeCount);
  auto const values = matrix::real<double>(x.get());
  double const readMs = bench::parallelReadMs(values.data(), values.size());
  std::string const peer = "one parallel read, " + threadsText(threads);
  bench::report("binning", {"10^8 doubles, the parallel read itself", peer, readMs, readMs, 0});
  {
    // Bin indices are also written, into a fresh array, which costs at least a copy.
    std::vector<double> copy(kLargeCount, 1.0);
    double const copyMs = bench::parallelCopyMs(copy.data(), values.data(), values.size_bytes());
    bench::report("binning", {"10^8 doubles, a parallel copy into touched memory", peer, copyMs, readMs, 0});
  }
  {
    // Into a fresh array, as the bundles write their bin indices, whose pages the system supplies and clears
    // on their first store.
    double freshMs = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 5; ++run) {
      test::Array fresh;
      freshMs =
          std::min(freshMs, bench::bestOf(1, [&] {
                     fresh = matrix::adopt(binning::createZerosLike(x.get()));
                     bench::parallelCopyMs(qxGetData(fresh.get()), values.data(), values.size_bytes(), 1);
                   }));
    }
    bench::report("binning", {"10^8 doubles, a parallel copy into a fresh array", peer, freshMs, readMs, 0});
  }

  runtime::Bundle histcounts("histcountsext");
  runtime::Bundle discretize("discretizeext");
  for (EdgeSet const& set : kEdgeSets) {
    std::vector<double> edges(set.nBins + 1);
    for (std::size_t k = 0; k <= set.nBins; ++k) edges[k] = set.edge(static_cast<double>(k) / set.nBins);
    test::Array const edgeArray = matrix::row<double>(edges);
    auto const expected = expectedBins(values, edges);

    for (CallCase const& c : kCalls) {
      bool const isHistogram = c.call != Call::kDiscretize;
      int const outputs = c.call == Call::kCountsAndIndices ? 2 : 1;
      runtime::Outputs result;
      double const oursMs =
          bestCallMs(isHistogram ? histcounts : discretize, outputs, {x, edgeArray}, result);
      if (isHistogram) bench::require(sameCounts(result[0], expected, set.nBins), "the counts are wrong");
      if (!isHistogram || outputs == 2) bench::require(sameBins(result.back(), expected), "a bin is wrong");
      std::string const name = std::string(c.name) + ", 10^8, " + set.name + ", " + threadsText(threads);
      bench::report("binning", {name, peer, oursMs, readMs, set.target});
    }
  }
}

// ---- Beside the search from the bin width's guess

struct EvenCase {
  char const* name;
  std::size_t count;
  std::size_t nBins;
  int turns;  // of four calls each; more where a call is short, or where its time varies the most
};

constexpr EvenCase kEvenCases[] = {
    {"10^8, even, 1000 bins", kLargeCount, 1000, 9},
    {"10^8, even, 4096 bins", kLargeCount, 4096, 9},
    {"10^8, even, 10^4 bins", kLargeCount, 10'000, 9},
    {"10^8, even, 2^20 bins", kLargeCount, std::size_t{1} << 20, 15},
    {"1.6 x 10^6, even, 10^5 bins", 1'600'000, 100'000, 101},
};

constexpr double kTargetBesideTheSearch = 0.95;

// The times of both sides in one turn, each the mean of its two calls.
struct Turn {
  double oursMs;
  double peerMs;
};

// The turn whose ratio, the search's time over the bundle's, is the median of all turns' ratios.
Turn medianTurn(std::vector<Turn> turns) {
  auto const byRatio = [](Turn const& a, Turn const& b) { return a.peerMs / a.oursMs < b.peerMs / b.oursMs; };
  std::nth_element(turns.begin(), turns.begin() + turns.size() / 2, turns.end(), byRatio);
  return turns[turns.size() / 2];
}

// What a bundle's call returns, by the search alone.
runtime::Outputs searchAlone(Call call, test::Array const& x, std::span<double const> edges) {
  std::size_t const nBins = edges.size() - 1;
  runtime::Outputs outputs;
  if (call == Call::kDiscretize) {
    outputs.push_back(matrix::adopt(binning::createZerosLike(x.get())));
    binning::discretize::dataLoopBy(binning::Way::kSearch, matrix::real<double>(x.get()).data(), edges.data(),
                                    matrix::real<double>(outputs[0].get()).data(),
                                    qxGetNumberOfElements(x.get()), nBins, false);
  } else {
    qxSize const dims[] = {1, nBins};
    outputs.push_back(matrix::create<double>(dims, {}));
    if (call == Call::kCountsAndIndices) outputs.push_back(matrix::adopt(binning::createZerosLike(x.get())));
    binning::histcounts::dataLoopBy<double>(binning::Way::kSearch, x.get(), edges.data(), outputs[0].get(),
                                            call == Call::kCountsAndIndices ? outputs[1].get() : nullptr,
                                            nBins);
  }
  return outputs;
}

bool sameOutputs(runtime::Outputs const& a, runtime::Outputs const& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto const& x, auto const& y) {
    auto const p = matrix::real<double>(x.get());
    auto const q = matrix::real<double>(y.get());
    return std::equal(p.begin(), p.end(), q.begin(), q.end(), [](double u, double v) {
      return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
    });
  });
}

void reportBesideTheSearch() {
  int const threads = tbb::info::default_concurrency();
  runtime::Bundle histcounts("histcountsext");
  runtime::Bundle discretize("discretizeext");
  for (EvenCase const& even : kEvenCases) {
    test::Array const x = uniformData(even.count);
    std::vector<double> edges(even.nBins + 1);
    for (std::size_t k = 0; k <= even.nBins; ++k) edges[k] = static_cast<double>(k) / even.nBins;
    test::Array const edgeArray = matrix::row<double>(edges);

    for (CallCase const& c : kCalls) {
      runtime::Bundle& bundle = c.call == Call::kDiscretize ? discretize : histcounts;
      int const outputs = c.call == Call::kCountsAndIndices ? 2 : 1;
      // The load that other work puts on the shared caches and on memory changes from second to second, and
      // the two sides must meet the same share of it. So each turn calls one side, the other twice and the
      // first again, which a load that rises or falls through the turn meets equally on both sides, and the
      // turns take turns at which side comes first. Each turn gives a ratio, and the row reports the turn
      // with the median ratio, which a load that lasts a turn or two does not move.
      //
      // Every call meets the memory that the others met: its outputs are freed right after it, untimed, so
      // that each call finds the allocator holding the same blocks, whichever side made it. Kept until the
      // side's next call, they gave each side blocks of its own for the whole row, and in one run the bundle
      // took 1.07 times as long as a byte copy of itself through nine turns, and then as long. The outputs of
      // the first, untimed calls stay, and those of the last turn's calls are compared with them. The search
      // alone reads the very edges that the bundle reads, so that both meet the same memory.
      //
      // Beside a benchmark of another program on other cores, on 3 threads, 5 of the 27 rows of 10^4 and 2^20
      // bins and of 10^5 bins in three runs read below 0.95, down to 0.84, when each side was timed once a
      // turn and the medians of its times were compared, and none, down to 0.952, by the median turn of nine.
      std::span<double const> const sameEdges = matrix::real<double>(edgeArray.get());
      runtime::Outputs const oursFirst = bundle.call(outputs, {x, edgeArray});
      runtime::Outputs const peerFirst = searchAlone(c.call, x, sameEdges);
      bench::require(sameOutputs(oursFirst, peerFirst), "the bundle and the search differ");
      bool lastTurn = false;
      auto const timed = [&](auto&& call) {
        runtime::Outputs result;
        double const ms = bench::bestOf(1, [&] { result = call(); });
        if (lastTurn) bench::require(sameOutputs(result, oursFirst), "the bundle and the search differ");
        return ms;
      };
      auto const ours = [&] { return timed([&] { return bundle.call(outputs, {x, edgeArray}); }); };
      auto const peer = [&] { return timed([&] { return searchAlone(c.call, x, sameEdges); }); };
      std::vector<Turn> turns;
      for (int turn = 0; turn < even.turns; ++turn) {
        lastTurn = turn == even.turns - 1;
        Turn t{};
        if (turn % 2 == 0) {
          t.oursMs += ours();
          t.peerMs += peer();
          t.peerMs += peer();
          t.oursMs += ours();
        } else {
          t.peerMs += peer();
          t.oursMs += ours();
          t.oursMs += ours();
          t.peerMs += peer();
        }
        turns.push_back({t.oursMs / 2, t.peerMs / 2});
      }
      Turn const median = medianTurn(turns);
      std::string const name = std::string(c.name) + ", " + even.name + ", " + threadsText(threads);
      bench::report("binning", {name, "the search from the guess, " + threadsText(threads), median.oursMs,
                                median.peerMs, kTargetBesideTheSearch});
    }
  }
}

// ---- Beside NumPy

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

void reportBesideNumPy() {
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
      std::string const name = std::string(c.bundle) + ", " + c.spacing + " edges, " + threadsText(threads);
      bench::report("binning", {name, c.peer + std::string(", 1 thread"), oursMs, peerMs,
                                threads == 1 ? 0 : kTargetOnAllCores});
    }
  }
}

}  // namespace

int main() {
  reportBesideTheRead();
  reportBesideTheSearch();
  reportBesideNumPy();
}
