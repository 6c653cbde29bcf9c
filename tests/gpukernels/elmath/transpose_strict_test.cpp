/*
 * Transposes a 50 by 50 matrix into a second array and in place, against NumPy's result.
 */
#include "gpukernels/elmath/transpose.hpp"
#include "tests/gpukernels/movement.hpp"

TEST(Transpose, SharesItsTilesWithoutARace) {
  using Types = gpuruntime::TypeList<double>;
  test::LayoutPython py;
  auto const sources = py.get<long>("numbered(50, 50).T");
  auto const transpose = [](double* out, double const* in) {
    gpuruntime::Transpose::Invoker<double>()(nullptr, out, in, 50, 50);
  };
  test::inBothModes([&] {
    test::expectMoves<Types>(50 * 50, sources, transpose);
    // The matrix is square, so the result has the shape of the input it overwrites.
    test::expectMovesInPlace<Types>(sources, transpose);
  });
}
