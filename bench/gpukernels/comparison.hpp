// Times operations on 2^24 elements against NumPy, and checks that both give the same values; the streaming
// ones also against the machine's own copy speed.

#pragma once

#include <algorithm>
#include <vector>

#include "gpukernels/util/operation.hpp"
#include "tests/gpukernels/support.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/limits.hpp"

namespace gpuruntime {

inline constexpr size_t side = 4096, n = side * side;

inline std::string const equal = "np.array_equal(ours, theirs)";
inline std::string const close = "np.allclose(ours, theirs, rtol=1e-12, atol=1e-12)";

class Comparison {
 public:
  test::Python py;

  // Times `work`, which fills an array of `size`, and the expression `peerCode`. In Python their results are
  // then `ours` and `theirs`, both flat, and `agreement` must hold. `restore` runs untimed before each run.
  // Returns our time.
  template <class T = double, class Work>
  double time(
      std::string const& name, std::string const& peer, std::string const& peerCode, Work work,
      std::string const& agreement = equal, double target = 1, size_t size = n,
      std::function<void()> const& restore = [] {}) {
    test::DeviceArray<T> const out(size);
    double oursMs = INFINITY;
    for (int run = 0; run < 5; ++run) {
      restore();
      oursMs = std::min(oursMs, bench::bestOf(1, [&] {
                          work(out.data());
                          test::check(cudaDeviceSynchronize());
                        }));
    }
    double const peerMs = py.bestOf(3, "theirs = " + peerCode);
    py.set("ours", out.read());
    py.run("theirs = theirs.ravel('F')");
    bench::require(py.scalar<bool>(agreement), name + " gives other values");
    bench::report("gpukernels",
                  {name + ", CPU device, all cores", peer + ", 1 thread", oursMs, peerMs, target});
    if (target != 0) {
      logOurs_ += std::log(oursMs);
      logPeer_ += std::log(peerMs);
      ++cases_;
    }
    return oursMs;
  }

  // The row of the machine's limit beside an operation that took `oursMs` to read `readBytes` and write
  // `writtenBytes`: a parallel memcpy that moves as many bytes through memory, timed now. `target` is the
  // least share of the copy's speed that the operation aims for.
  static void limit(std::string const& name, double oursMs, size_t readBytes, size_t writtenBytes,
                    double target = 0) {
    size_t const bytes = (readBytes + writtenBytes) / 2;
    std::vector<unsigned char> const from(bytes, 1);
    std::vector<unsigned char> to(bytes, 2);
    double const copyMs = bench::parallelCopyMs(to.data(), from.data(), bytes);
    bench::report("gpukernels", {name + ", CPU device, all cores",
                                 "parallel memcpy of as many bytes, all cores", oursMs, copyMs, target});
  }

  void reportMean(std::string const& family) const {
    bench::report("gpukernels",
                  {family + ", geometric mean of the " + std::to_string(cases_) + " cases with a target",
                   "NumPy and SciPy, 1 thread", std::exp(logOurs_ / cases_), std::exp(logPeer_ / cases_), 3});
  }

 private:
  double logOurs_ = 0, logPeer_ = 0;
  int cases_ = 0;
};

}  // namespace gpuruntime
