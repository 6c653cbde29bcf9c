#include "tests/gpukernels/elmath/accumarray_check.hpp"

TEST(AccumArray, HasItsBarriers) {
  test::inBothModes([] {
    test::expectSums<double>("[1, 2, 3, 1]");
    test::expectSums<float>("[600, 1, 420, 4]");
    // Runs that two blocks share, the first of them a whole chunk.
    test::expectSums<double2>("[9000] + [1, 2, 30] * 50 + [6000, 1]");
  });
}
