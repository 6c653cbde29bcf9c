// For operations on floating-point values, whose last bits depend on the device's mathematical library.

#pragma once

#include <limits>
#include <random>

#include "gpukernels/util/traits.hpp"
#include "tests/gpukernels/support.hpp"

namespace test {

// Whether each element is within so many epsilons, relatively, of the value of the Python expression.
template <class T>
testing::AssertionResult allClose(Python& py, std::vector<T> const& actual, std::string const& expression,
                                  double epsilons) {
  py.set("actual", actual);
  py.run("wanted = np.ravel(" + expression + ", order='F')");
  double const error = py.scalar<double>("np.max(abs(actual - wanted) / abs(wanted))") /
                       std::numeric_limits<gpucommon::ComponentOf<T>>::epsilon();
  if (error <= epsilons) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the error is " << error << " epsilons";
}

// Sets a Python variable to random values of T, whose parts lie between 0.5 and 2, and returns them. In
// Python they are held in double precision.
template <class T>
std::vector<T> setRandom(Python& py, std::string const& name, std::size_t count) {
  py.run("rng = globals().get('rng') or np.random.default_rng(1)");
  std::string const parts = "rng.uniform(0.5, 2, " + std::to_string(count) + ").astype('" +
                            Dtype<gpucommon::ComponentOf<T>>::name() + "').astype(float)";
  py.run(name + " = " + parts + (gpucommon::isComplex<T> ? " + 1j * " + parts : ""));
  return py.get<T>(name);
}

// Values whose parts lie between -1 and 1 and use all their bits, so that every rounding shows.
template <class T>
std::vector<T> randomValues(std::size_t count) {
  std::mt19937 engine(count);
  std::uniform_real_distribution<gpucommon::ComponentOf<T>> part(-1, 1);
  std::vector<T> values(count);
  for (T& value : values) {
    if constexpr (gpucommon::isComplex<T>) {
      value = {part(engine), part(engine)};
    } else {
      value = part(engine);
    }
  }
  return values;
}

}  // namespace test
