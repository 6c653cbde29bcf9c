#include "tests/gpukernels/filter/iir_check.hpp"

TEST(IIRFilter, SharesItsCoefficientsWithoutARace) {
  test::inBothModes([] {
    // The last block of a page has fewer signals than there are coefficients.
    test::checkFilter<double>(test::filterOfOrder<double, 4>, 4,
                              {5, 5, 9, 194, 3, true, test::InitialState::Own});
  });
}
