// Transposition, rotation, repetition, triangles and diagonals.

#include "gpukernels/elmath/diagonal.hpp"
#include "gpukernels/elmath/repmat.hpp"
#include "gpukernels/elmath/rot90.hpp"
#include "gpukernels/elmath/transpose.hpp"
#include "gpukernels/elmath/triangle.hpp"
#include "tests/gpukernels/movement.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::DeviceArray;
using test::expectMoves;
using test::expectMovesInPlace;

// Runs on a matrix that is `a` in Python, and `rows` by `columns` in both languages.
class Layout : public testing::TestWithParam<std::pair<size_t, size_t>> {
 protected:
  Layout() {
    py.run("rows, columns = " + std::to_string(rows) + ", " + std::to_string(columns));
    py.run("a = numbered(rows, columns)");
  }

  // Gives, for each output element, the position of its source in the input counted from 1. A 0
  // stands for a zero in the output and -1 for an element that is not written.
  test::Sources sources(std::string const& expression) { return py.get<long>(expression); }

  // Members are initialized in the order of declaration, so the extents must stay ahead of the
  // size computed from them.
  size_t const rows = GetParam().first, columns = GetParam().second, size = rows * columns;
  test::LayoutPython py;
};

INSTANTIATE_TEST_SUITE_P(, Layout,
                         testing::ValuesIn<std::initializer_list<Layout::ParamType>>(
                             {{0, 3}, {3, 0}, {1, 1}, {1, 40}, {17, 3}, {70, 70}, {800, 9}}));

TEST(Layouts, ExistForAllTypes) {
  test::expectOperators(
      21, {"Transpose", "CTranspose", "Rot90", "RepmatMatrixRows", "RepmatRowVector", "RepmatColumnVector",
           "TriLower", "TriUpper", "TriLowerOneOnDiag", "DiagVecToMat", "DiagMatToVec"});
}

TEST_P(Layout, Transposes) {
  auto const transpose = [&]<class T>(T* out, T const* in) {
    Transpose::Invoker<T>()(nullptr, out, in, rows, columns);
  };
  expectMoves(size, sources("a.T"), transpose);
  expectMovesInPlace(sources("a.T"), transpose);
  expectMoves<TypeList<bool, double>>(size, sources("a.T"), [&]<class T>(T* out, T const* in) {
    CTranspose::Invoker<T>()(nullptr, out, in, rows, columns);
  });
}

TEST_P(Layout, ConjugatesWhileItTransposes) {
  auto const expected = py.get<float2>("(a * (1 + 2j)).conj().T");
  test::onEveryGrid([&] {
    DeviceArray<float2> const in(py.get<float2>("a * (1 + 2j)")), out(size);
    // The separate output comes first, because the second round overwrites the input with its own
    // result.
    for (auto const* result : {&out, &in}) {
      CTranspose::Invoker<float2>()(nullptr, result->data(), in.data(), rows, columns);
      EXPECT_TRUE(allIdentical(result->read(), expected));
    }
  });
}

// Integer parts wrap: the lowest signed value stays as it is, and 1 becomes the highest value of
// an unsigned type. Floating parts only change sign, so 0 becomes -0.0.
TEST(CTranspose, NegatesModuloTheWidth) {
  test::forEachType(ComplexTypes{}, []<class T>() {
    using Part = decltype(T::x);
    constexpr Part lowest = std::numeric_limits<Part>::lowest();
    DeviceArray<T> const in{{1, 1}, {2, 0}, {3, lowest}}, out(3);
    CTranspose::Invoker<T>()(nullptr, out.data(), in.data(), 3, 1);
    std::vector<T> expected{{1, static_cast<Part>(-1)}, {2, 0}, {3, lowest}};
    if constexpr (std::is_floating_point_v<Part>) expected = {{1, -1}, {2, -0.0}, {3, -lowest}};
    EXPECT_TRUE(allIdentical(out.read(), expected));
  });
}

TEST_P(Layout, RotatesEachPage) {
  for (size_t const pages : {0, 3}) {
    for (bool const clockwise : {false, true}) {
      // NumPy turns counterclockwise for 1 and clockwise for -1. With no pages the output is
      // empty.
      auto const turned = sources("np.rot90(numbered(rows, columns, " + std::to_string(pages) + "), " +
                                  (clockwise ? "-1)" : "1)"));
      expectMoves(size * pages, turned, [&]<class T>(T* out, T const* in) {
        Rot90::Invoker<T>()(nullptr, out, in, rows, columns, pages, clockwise);
      });
    }
  }
}

TEST_P(Layout, Repeats) {
  expectMoves(size, sources("np.tile(a, (3, 1))"), [&]<class T>(T* out, T const* in) {
    RepmatMatrixRows::Invoker<T>()(nullptr, out, in, rows, columns, 3);
  });
  // Here the extents of the case are the repeat counts: a row of 5 is tiled `rows` times down and
  // `columns` times across.
  expectMoves(5, sources("np.tile(numbered(1, 5), (rows, columns))"), [&]<class T>(T* out, T const* in) {
    RepmatRowVector::Invoker<T>()(nullptr, out, in, 5, rows, columns);
  });
  expectMoves(rows, sources("np.tile(numbered(rows, 1), (1, columns))"), [&]<class T>(T* out, T const* in) {
    RepmatColumnVector::Invoker<T>()(nullptr, out, in, rows, columns);
  });
}

TEST_P(Layout, KeepsTriangles) {
  // The extreme offsets would overflow in careless index arithmetic, such as k - 1 or a row number
  // minus k.
  for (std::ptrdiff_t const k : {PTRDIFF_MIN, -2l, 0l, 1l, PTRDIFF_MAX}) {
    SCOPED_TRACE(k);
    // Python gets k cut to 1000 either way, which selects the same elements because no extent
    // exceeds 800.
    py.run("k = " + std::to_string(std::clamp(k, -1000l, 1000l)));
    expectMoves(size, sources("np.tril(a, k)"), [&]<class T>(T* out, T const* in) {
      TriLower::Invoker<T>()(nullptr, out, in, k, rows, columns);
    });
    expectMovesInPlace(sources("np.triu(a, k)"), [&]<class T>(T* out, T const* in) {
      TriUpper::Invoker<T>()(nullptr, out, in, k, rows, columns);
    });
    test::onEveryGrid([&] {
      DeviceArray<double2> const z(py.get<double2>("a * (1 + 1j)"));
      // Diagonal k becomes one and everything above it zero. The input has nonzero imaginary
      // parts, so the test also sees whether the ones have theirs cleared.
      TriLowerOneOnDiag::Invoker<double2>()(nullptr, z.data(), z.data(), k, rows, columns);
      EXPECT_TRUE(
          allIdentical(z.read(), py.get<double2>("np.tril(a * (1 + 1j), k - 1) + np.eye(rows, columns, k)")));
    });
  }
}

// In column order the matrix has columns {2, 3} and {4, 5}. Both diagonal elements become 1, the 4
// above them becomes 0, and the 3 is kept, even as a logical byte.
TEST(TriLowerOneOnDiag, WritesTheOneOfItsType) {
  test::forEachType(RealAndLogicalTypes{}, []<class T>() {
    DeviceArray<T> const matrix{2, 3, 4, 5};
    TriLowerOneOnDiag::Invoker<T>()(nullptr, matrix.data(), matrix.data(), 0, 2, 2);
    EXPECT_TRUE(allIdentical(matrix.read(), {1, 3, 0, 1}));
  });
}

TEST_P(Layout, MovesDiagonals) {
  for (std::ptrdiff_t const k : {-2, 0, 1}) {
    SCOPED_TRACE(k);
    py.run("diagonal = np.diag(a, " + std::to_string(k) + ")");
    // Each entry of the diagonal, less one, is its place in the matrix. For 17 by 3 and k = 1 the
    // entries are 18 and 36, so places 17 and 35 receive vector elements 1 and 2, and the rest
    // stay unwritten.
    py.run("placed = np.full(a.size, -1); placed[diagonal - 1] = numbered(diagonal.size)");
    // The kernels take the length of the diagonal from the caller; it can be 0, as for the 1 by 1
    // matrix with k = 1.
    size_t const n = sources("diagonal").size();
    expectMoves(size, sources("diagonal"), [&]<class T>(T* out, T const* in) {
      DiagMatToVec::Invoker<T>()(nullptr, out, in, rows, k, n);
    });
    expectMoves(n, sources("placed"), [&]<class T>(T* out, T const* in) {
      DiagVecToMat::Invoker<T>()(nullptr, out, in, rows, k, n);
    });
  }
}

TEST(Diagonals, MayBeLongerThanTheGrid) {
  test::LayoutPython py;
  using Bytes = TypeList<bool>;
  expectMoves<Bytes>(800 * 800, py.get<long>("np.diag(numbered(800, 800))"), [](bool* out, bool const* in) {
    DiagMatToVec::Invoker<bool>()(nullptr, out, in, 800, 0, 800);
  });
  // Adding 1 before np.diag and subtracting it afterwards leaves 1 to 800 on the diagonal and
  // turns the zeros elsewhere into -1, the mark for unwritten elements.
  expectMoves<Bytes>(800, py.get<long>("np.diag(numbered(800) + 1) - 1"), [](bool* out, bool const* in) {
    DiagVecToMat::Invoker<bool>()(nullptr, out, in, 800, 0, 800);
  });
}

}  // namespace
}  // namespace gpuruntime
