#include "tests/gpukernels/elmath/permute_check.hpp"

TEST(Permute, SharesItsTileWithoutARace) {
  test::inBothModes([] {
    test::checkPermute({35, 5, 18}, {3, 2, 1});
    test::checkPermute({3, 5, 7}, {2, 3, 1});
    // The folded grid has a spare block, which must not write a tile a second time.
    test::checkPermute({3, 70, 5}, {1, 3, 2});
  });
}
