// Comparisons that decide on the mathematical values of two numbers of any of the ten element types, so that
// no outcome depends on how a conversion rounds. A NaN compares false with everything.

#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <utility>

namespace mu {

template <class Relation>
class BinaryGeneralOperator {
 public:
  template <class A, class B>
  constexpr bool operator()(A a, B b) const {
    if constexpr (std::same_as<A, B>) {
      return holds(a, b);
    } else if constexpr (std::integral<A> && std::integral<B>) {
      return holds(order(a, b), 0);
    } else {
      // Rounding never reverses an order, so only a tie between the doubles needs a closer look.
      double const x = static_cast<double>(a);
      double const y = static_cast<double>(b);
      if constexpr (!fitsDouble<A>) {
        if (x == y) return holds(orderOfTie(a, y), 0);
      } else if constexpr (!fitsDouble<B>) {
        if (x == y) return holds(0, orderOfTie(b, x));
      }
      return holds(x, y);
    }
  }

 private:
  static constexpr Relation holds{};

  template <class T>
  static constexpr bool fitsDouble = std::numeric_limits<T>::digits <= std::numeric_limits<double>::digits;

  // -1, 0 or 1 as the first is less than, equal to or greater than the second.
  static constexpr int order(std::integral auto a, std::integral auto b) {
    return std::cmp_greater(a, b) - std::cmp_less(a, b);
  }

  // The order of a 64-bit integer and the double that it rounds to.
  template <std::integral I>
  static constexpr int orderOfTie(I exact, double rounded) {
    // The largest integers round up to a power of two that I cannot hold.
    constexpr double kBeyondRange = static_cast<double>(std::numeric_limits<I>::max());
    return rounded == kBeyondRange ? -1 : order(exact, static_cast<I>(rounded));
  }
};

using Gt = BinaryGeneralOperator<std::greater<>>;
using Ge = BinaryGeneralOperator<std::greater_equal<>>;

}  // namespace mu
