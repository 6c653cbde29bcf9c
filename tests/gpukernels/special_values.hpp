// Short names for the tests of comparisons, reductions and sorts.

#pragma once

#include <limits>

#include "tests/gpukernels/support.hpp"

namespace test {

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using Doubles = std::vector<double>;
using Logicals = HostVector<bool>;

// Small whole numbers as elements of any type. A complex element holds one as its imaginary part.
template <class T>
HostVector<T> elements(std::initializer_list<int> numbers) {
  HostVector<T> result;
  for (int const number : numbers) {
    auto& element = result.emplace_back();
    if constexpr (TwoComponents<T>) {
      element.y = static_cast<decltype(T::y)>(number);
    } else {
      element = static_cast<typename HostVector<T>::value_type>(number);
    }
  }
  return result;
}

}  // namespace test
