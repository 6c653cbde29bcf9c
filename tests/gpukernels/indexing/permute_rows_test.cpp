/*
 * Checks that BatchPermuteRows fills each of five matrices with the input rows named by that
 * matrix's own index vector, using NumPy's take_along_axis as the reference. The kernel takes
 * arrays of device addresses, so each contiguous array is cut into equal pieces whose addresses
 * are uploaded first.
 */
#include "gpukernels/indexing/permute_rows.hpp"

#include "tests/gpukernels/movement.hpp"

namespace gpuruntime {
namespace {

constexpr size_t rows = 130, batch = 5;

// The addresses of `batch` pieces of an array, on the device.
template <class T>
test::DeviceArray<T*> pieces(T* array, size_t pieceSize) {
  std::vector<T*> addresses;
  for (size_t k = 0; k < batch; ++k) addresses.push_back(array + k * pieceSize);
  return test::DeviceArray<T*>(addresses);
}

TEST(BatchPermuteRows, GathersTheRowsOfEachMatrix) {
  test::expectOperators(4, {"BatchPermuteRows"});
  test::LayoutPython py;
  // The indices are drawn independently, so a row may be gathered twice and another not at all.
  py.run("perm = np.random.default_rng(1).integers(130, size=(130, 1, 5))");
  test::DeviceArray<int> const perm(py.get<int>("perm"));
  auto const perms = pieces<int const>(perm.data(), rows);
  // With 0 columns the piece size is 0 and all five matrix addresses coincide.
  for (size_t const cols : {0, 3}) {
    auto const sources =
        py.get<long>("np.take_along_axis(numbered(130, " + std::to_string(cols) + ", 5), perm, 0)");
    test::expectMoves<FloatTypes>(sources.size(), sources, [&]<class T>(T* out, T const* in) {
      auto const outs = pieces(out, rows * cols);
      auto const ins = pieces(in, rows * cols);
      BatchPermuteRows::Invoker<T>()(nullptr, outs.data(), ins.data(), perms.data(), rows, cols, batch);
    });
  }
}

}  // namespace
}  // namespace gpuruntime
