/*
 * Runs the vector and matrix checks on small arrays and writes each positive answer as a letter,
 * so that one string comparison covers what was found and what was not. Expected strings are given
 * by hand or worked out with NumPy and SciPy for complex matrices. A final test uses an array
 * large enough to show that the checks reach its end on every grid.
 */
#include "gpukernels/elmath/matrix_checks.hpp"
#include "gpukernels/elmath/vector_checks.hpp"
#include "tests/gpukernels/special_values.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray, test::inf, test::nan;

// The letters of the properties found: infinite, NaN, not finite, out of order.
template <class T>
std::string propertiesOf(std::vector<T> const& values) {
  DeviceArray<T> const data(values);
  std::string found;
  if (CheckInf::Invoker<T>()(nullptr, data.data(), data.size())) found += 'I';
  if (CheckNaN::Invoker<T>()(nullptr, data.data(), data.size())) found += 'N';
  if (CheckNotFinite::Invoker<T>()(nullptr, data.data(), data.size())) found += 'F';
  // Complex types have no order check, so their strings never contain O.
  if constexpr (std::is_arithmetic_v<T>) {
    if (CheckNotStronglySortedAscending::Invoker<T>()(nullptr, data.data(), data.size())) found += 'O';
  }
  return found;
}

// Likewise: diagonal, lower, upper, symmetric, Hermitian, skew-symmetric (s), skew-Hermitian (h).
template <class T>
std::string shapesOf(size_t rows, size_t cols, std::vector<T> const& values) {
  DeviceArray<T> const matrix(values);
  std::string found;
  if (IsDiag::Invoker<T>()(nullptr, matrix.data(), rows, cols)) found += 'D';
  if (IsTril::Invoker<T>()(nullptr, matrix.data(), rows, cols)) found += 'L';
  if (IsTriu::Invoker<T>()(nullptr, matrix.data(), rows, cols)) found += 'U';
  // Bit 0 asks for the Hermitian form and bit 1 for the skew one, so options 0 to 3 select S, H, s
  // and h in turn.
  for (int options = 0; options < 4; ++options) {
    if (IsSymmetric::Invoker<T>()(nullptr, matrix.data(), rows, cols, options & 1, options & 2))
      found += "SHsh"[options];
  }
  return found;
}

TEST(VectorChecks, FindTheirProperties) {
  EXPECT_EQ(propertiesOf<double>({1, 1}), "O");
  EXPECT_EQ(propertiesOf<double>({}), "");
  // There is no O although 0 follows 1, because only neighbours are compared and no comparison
  // with NaN finds them out of order. Equal neighbours do count, even -0.0 and 0.
  EXPECT_EQ(propertiesOf<double>({1, nan, 0}), "NF");
  EXPECT_EQ(propertiesOf<float>({-INFINITY, -0.0, 0}), "IFO");
  EXPECT_EQ(propertiesOf<float>({2}), "");
  EXPECT_EQ(propertiesOf<double2>({{1, 2}, {inf, nan}}), "INF");
  EXPECT_EQ(propertiesOf<float2>({{1, 2}, {0, INFINITY}}), "IF");
  test::expectOperators(4, {"CheckInf", "CheckNaN", "CheckNotFinite"});
  test::expectOperators(2, {"CheckNotStronglySortedAscending"});
}

TEST(MatrixChecks, FindTheirShapes) {
  // An empty matrix has every shape, even if it is not square; other matrices must be square to be
  // symmetric.
  EXPECT_EQ(shapesOf<double>(0, 3, {}), "DLUSHsh");
  // NaN on the diagonal leaves the matrix diagonal but not symmetric, as NaN differs from itself.
  // Negative zero counts as zero.
  EXPECT_EQ(shapesOf<double>(2, 2, {nan, 0, -0.0, 1}), "DLU");
  EXPECT_EQ(shapesOf<double>(2, 2, {1, nan, 0, 1}), "L");
  EXPECT_EQ(shapesOf<float>(2, 2, {1, 2, 2, 3}), "SH");
  EXPECT_EQ(shapesOf<float>(2, 2, {0, 2, -2, -0.0}), "sh");
  EXPECT_EQ(shapesOf<double>(1, 3, {1, 0, 2}), "U");
  EXPECT_EQ(shapesOf<double>(3, 1, {0, 0, 0}), "DLU");
  EXPECT_EQ(shapesOf<double2>(2, 2, {{1, 1}, {2, 3}, {2, 3}, {0, 0}}), "S");
  EXPECT_EQ(shapesOf<double2>(2, 2, {{1, 0}, {2, 3}, {2, -3}, {0, 0}}), "H");
  EXPECT_EQ(shapesOf<float2>(2, 2, {{0, 0}, {2, 3}, {-2, -3}, {0, 0}}), "s");
  // Skew-Hermitian matrices need an imaginary diagonal, and the mirror of 2 + 3i is -2 + 3i.
  EXPECT_EQ(shapesOf<float2>(2, 2, {{0, 1}, {2, 3}, {-2, 3}, {0, 0}}), "h");
  test::expectOperators(4, {"IsSymmetric", "IsDiag", "IsTril", "IsTriu"});
}

TEST(MatrixChecks, AgreeWithSciPy) {
  test::Python py;
  // A matrix is skew-Hermitian exactly when i times it is Hermitian, which lets ishermitian answer
  // both questions.
  py.run(R"(
    from scipy.linalg import ishermitian, issymmetric
    a = np.random.default_rng(1).normal(size=(9, 18)).view(complex)
    def shapes(m):
        lower, upper = (np.array_equal(m, part(m)) for part in (np.tril, np.triu))
        found = [lower and upper, lower, upper, issymmetric(m), ishermitian(m), (m == -m.T).all(), ishermitian(1j * m)]
        return [ord(letter) for letter, holds in zip('DLUSHsh', found) if holds])");
  for (std::string const matrix : {"a", "np.tril(a)", "np.triu(a)", "np.tril(np.triu(a))", "a + a.T",
                                   "a - a.T", "a + a.T.conj()", "a - a.T.conj()"}) {
    auto const letters = py.get<int>("shapes(" + matrix + ")");
    EXPECT_EQ(shapesOf(9, 9, py.get<double2>(matrix)), std::string(letters.begin(), letters.end())) << matrix;
  }
}

TEST(ArrayChecks, ReachTheLastElements) {
  test::onEveryGrid([] {
    constexpr size_t side = 300;
    test::Doubles values(side * side);
    EXPECT_EQ(shapesOf(side, side, values), "DLUSHsh");
    // This is row 298 of the last column, just above the diagonal, so only the upper shape
    // survives. The O comes from the equal zeros.
    values[side * side - 2] = inf;
    EXPECT_EQ(shapesOf(side, side, values), "U");
    EXPECT_EQ(propertiesOf(values), "IFO");
  });
}

}  // namespace
}  // namespace gpuruntime
