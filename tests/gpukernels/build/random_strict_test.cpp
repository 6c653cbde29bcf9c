/*
 * Draws 2100 Philox uniforms on every grid, in both modes, and compares them with the sequential
 * reference stream.
 */
#include "tests/gpukernels/build/random_reference.hpp"

TEST(Rand, StagesItsRunsWithoutARace) {
  using Stream = test::PhiloxStream;
  test::inBothModes([] {
    test::onEveryGrid([] {
      EXPECT_TRUE(test::allIdentical(test::draw<gpuruntime::Rand<Stream::Generator>>(Stream::state(0), 2100),
                                     Stream::uniforms(2100)));
    });
  });
}
