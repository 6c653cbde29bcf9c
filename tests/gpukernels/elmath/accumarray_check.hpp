// Runs accumulations for the tests, and compares them with NumPy's.

#pragma once

#include "gpukernels/elmath/accumarray.hpp"
#include "tests/gpukernels/support.hpp"

namespace test {

using gpuruntime::AccumArrayFunction;
using gpuruntime::AccumArrayMode;

// The arrays of one accumulation. The output starts as zeros.
template <class T>
struct Accumulation {
  Accumulation(std::vector<int> const& keys, HostVector<T> const& values, std::size_t cells)
      : Accumulation(keys, values, cells, keys.size()) {}

  // With n pairs on paper, for a call that skips the first pass.
  Accumulation(std::vector<int> const& keys, HostVector<T> const& values, std::size_t cells, std::size_t n)
      : n(n),
        subs(keys),
        workSubs(workSize() + 1),
        vals(values),
        workVals(workSize() + 1),
        out(HostVector<T>(cells)) {}

  // Also checks that the guards after the working buffers stay as they are.
  void run(AccumArrayFunction function, AccumArrayMode mode = AccumArrayMode::AllPasses) const {
    auto const keyGuard = workSubs.read().back();
    auto const valueGuard = workVals.read().back();
    gpuruntime::AccumArray::Invoker<T>()(nullptr, out.data(), subs.data(), vals.data(), workSubs.data(),
                                         workVals.data(), 0, n, function, mode);
    EXPECT_EQ(workSubs.read().back(), keyGuard);
    EXPECT_EQ(workVals.read().back(), valueGuard);
  }

  std::size_t workSize() const { return gpuruntime::getNumElementsWorkingMemoryNeededForAccumarray(n); }

  std::size_t n;
  DeviceArray<int> subs, workSubs;
  DeviceArray<T> vals, workVals, out;
};

template <class T>
HostVector<T> accumulate(AccumArrayFunction function, std::vector<int> const& keys,
                         HostVector<T> const& values, std::size_t cells) {
  Accumulation<T> const accumulation(keys, values, cells);
  accumulation.run(function);
  return accumulation.out.read();
}

// Sums integers over runs of the lengths that a Python expression gives. Every other cell has no run.
template <class T>
void expectSums(std::string const& lengths) {
  SCOPED_TRACE(lengths);
  Python py;
  py.run("rng = np.random.default_rng(1); lengths = " + lengths);
  py.run(R"(
    keys = np.repeat(2 * np.arange(len(lengths)) + 2, lengths)
    values = rng.integers(1, 100, len(keys))
    sums = np.zeros(2 * len(lengths) + 1, int)
    np.add.at(sums, keys - 1, values)
  )");
  auto const sums = py.get<T>("sums");
  EXPECT_TRUE(allIdentical(
      accumulate<T>(AccumArrayFunction::Sum, py.get<int>("keys"), py.get<T>("values"), sums.size()), sums));
}

}  // namespace test
