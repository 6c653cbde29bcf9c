/*
 * Checks device permutations of chosen and random shapes against NumPy's transpose through
 * checkPermute. Orders count dimensions from 1, since the check subtracts 1 before it hands them
 * to NumPy.
 */
#include <algorithm>
#include <numeric>

#include "tests/gpukernels/elmath/permute_check.hpp"

namespace {

using test::checkPermute;

TEST(Permute, MovesElementsOfEveryWidth) {
  test::expectOperators(21, {"Permute"});
  checkPermute<test::EveryWidth>({2, 300, 5}, {1, 3, 2});
  checkPermute<test::EveryWidth>({20, 3, 37}, {3, 1, 2});
  checkPermute<test::EveryWidth>({1, 1}, {2, 1});
}

TEST(Permute, TakesSeveralTilesAlongTheJump) {
  checkPermute({40000}, {1});
  checkPermute({600, 3, 2}, {1, 3, 2});
  checkPermute({20000, 3, 2}, {1, 3, 2});
  checkPermute({3000, 40}, {2, 1});
  checkPermute({40, 3000}, {2, 1});
}

TEST(Permute, HandlesUnitAndEmptyDimensions) {
  checkPermute({1, 5, 7}, {2, 3, 1});
  checkPermute({4, 1, 6}, {3, 2, 1});
  checkPermute({5, 7, 1, 1}, {4, 2, 3, 1});
  checkPermute({3, 0, 2}, {2, 3, 1});
  checkPermute({0, 4}, {1, 2});
}

TEST(Permute, AgreesWithNumPyOnRandomShapes) {
  std::minstd_rand random;
  for (int trial = 0; trial < 300; ++trial) {
    test::Extents shape(1 + random() % 6), order(shape.size());
    std::size_t room = 5000;
    for (std::size_t& extent : shape) {
      // An extent is at most the room left, so the product of a shape never exceeds 5000: after an
      // extent of 300, room is 16. Room never falls below 1, which keeps the modulus above zero.
      extent = 1 + random() % std::min<std::size_t>(room, random() % 3 == 0 ? 300 : 9);
      room /= extent;
    }
    std::iota(order.begin(), order.end(), 1);
    // The first extents drawn have the most room, so shuffling lets a long one land in any
    // dimension.
    std::shuffle(shape.begin(), shape.end(), random);
    std::shuffle(order.begin(), order.end(), random);
    checkPermute(shape, order);
  }
}

}  // namespace
