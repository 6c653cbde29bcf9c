// What the tests and benchmarks of GPU operations share, besides the device arrays of
// tests/support/device.hpp.

#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "gpukernels/util/type_lists.hpp"
#include "tests/support/device.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/process.hpp"
#include "tests/support/python.hpp"

namespace test {

// NumPy has no complex integers: pass those as their components.
template <>
struct Dtype<double2> : Dtype<std::complex<double>> {};
template <>
struct Dtype<float2> : Dtype<std::complex<float>> {};

// forEachType(RealTypes{}, [&]<class T>() { ... }); a failure names the type.
template <class... Types, class Body>
void forEachType(gpuruntime::TypeList<Types...>, Body body) {
  ((testing::ScopedTrace(__FILE__, __LINE__, testing::internal::GetTypeName<Types>()),
    body.template operator()<Types>()),
   ...);
}

// Equality for which -0 differs from +0, and any NaN equals any other.
template <class T>
bool identical(T a, T b) {
  if constexpr (TwoComponents<T>) {
    return identical(a.x, b.x) && identical(a.y, b.y);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
  } else {
    return a == b;
  }
}

// EXPECT_TRUE(allIdentical(out.read(), expected)); a failure names the first difference.
template <class T>
testing::AssertionResult allIdentical(std::vector<T> const& actual, std::vector<T> const& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " elements instead of " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!identical(actual[i], expected[i])) {
      return testing::AssertionFailure() << "element " << i << " is " << testing::PrintToString(actual[i])
                                         << " instead of " << testing::PrintToString(expected[i]);
    }
  }
  return testing::AssertionSuccess();
}

// How many call operators the library exports for an operation, such as "Colon".
inline std::size_t exportedOperators(std::string const& operation) {
  static std::string const symbols =
      runProgram({"nm", "--dynamic", "--defined-only", "--demangle", installedPath("libgpukernels.so")}).out;
  std::string const invoker = " gpuruntime::" + operation + "::Invoker";
  std::istringstream lines(symbols);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    count += line.find(invoker) != line.npos && line.find("::operator()(") != line.npos;
  }
  return count;
}

inline void expectOperators(std::size_t count, std::initializer_list<std::string> operations) {
  for (std::string const& operation : operations) EXPECT_EQ(exportedOperators(operation), count) << operation;
}

}  // namespace test
