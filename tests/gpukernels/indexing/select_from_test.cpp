/*
 * Checks that SelectFromRows and SelectFromColumns pick one element per line of a matrix, at a
 * position given for that line, against NumPy's take_along_axis. One template serves both, the
 * axis setting the matrix shape.
 */
#include "gpukernels/indexing/select_from.hpp"

#include "tests/gpukernels/movement.hpp"

namespace gpuruntime {
namespace {

// From 1000 of 1003 lines of 5 elements, which lie along the axis.
template <class Operation>
void expectSelection(int axis) {
  test::LayoutPython py;
  py.run("axis = " + std::to_string(axis));
  // Positions are one-based and fractional: 3.7 is cut to 3 and reads zero-based element 2.
  py.run(R"(
    matrix = numbered(1003, 5) if axis == 1 else numbered(5, 1003)
    positions = np.random.default_rng(1).uniform(1, 6, 1003)
    picked = np.take_along_axis(matrix, np.expand_dims(positions.astype(int) - 1, axis), axis)
  )");
  test::DeviceArray<double> const positions(py.get<double>("positions[:1000]"));
  // The row count is 1003 for axis 1, which differs from the 1000 lines selected, and 5 for axis
  // 0.
  auto const m = py.scalar<size_t>("len(matrix)");
  test::expectMoves(5 * 1003, py.get<long>("picked.ravel()[:1000]"), [&]<class T>(T* out, T const* in) {
    typename Operation::template Invoker<T>()(nullptr, 1000, out, in, positions.data(), m);
  });
}

TEST(SelectFrom, ExistsForAllTypes) { test::expectOperators(21, {"SelectFromRows", "SelectFromColumns"}); }

TEST(SelectFrom, PicksFromEachRow) { expectSelection<SelectFromRows>(1); }

TEST(SelectFrom, PicksFromEachColumn) { expectSelection<SelectFromColumns>(0); }

}  // namespace
}  // namespace gpuruntime
