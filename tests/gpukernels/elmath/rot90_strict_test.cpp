/*
 * Rotates a 17 by 35 by 3 array in both directions and compares where each element lands with
 * np.rot90.
 */
#include "gpukernels/elmath/rot90.hpp"
#include "tests/gpukernels/movement.hpp"

TEST(Rot90, SharesItsTileWithoutARace) {
  test::LayoutPython py;
  for (bool const clockwise : {false, true}) {
    // NumPy turns counterclockwise for a positive count, so clockwise is -1.
    auto const sources =
        py.get<long>(std::string("np.rot90(numbered(17, 35, 3), ") + (clockwise ? "-1)" : "1)"));
    test::inBothModes([&] {
      test::expectMoves<gpuruntime::TypeList<double>>(
          sources.size(), sources, [&](double* out, double const* in) {
            gpuruntime::Rot90::Invoker<double>()(nullptr, out, in, 17, 35, 3, clockwise);
          });
    });
  }
}
