// The routines that the integrator calls.

#include <gmock/gmock.h>

#include "daesolver/daskr.hpp"
#include "tests/daesolver/problems.hpp"

namespace test {
namespace {

using dae::daskr::DASKR;
using dae::daskr::DaskrInternalSolve;
using dae::daskr::Info;
using testing::ElementsAre;
using Values = std::vector<double>;

constexpr double kTime = 2;
constexpr double kCj = 10;
// Fills output buffers before a call, so that an entry the wrapper leaves unwritten can be told
// from a computed one.
constexpr double kUntouched = 99;

// Calls the residual routine as the integrator does, through raw pointers, with the wrapper itself
// handed over as user data. ires starts at -1, so the check for 0 fails unless the routine sets
// it. An exception thrown inside passes through to the test.
Values residual(Equations const& equations, Values y, Values yp) {
  DaskrInternalSolve wrapper(DASKR::equations_adaptor(equations));
  Values delta(y.size(), kUntouched);
  dae::daskr::Integer ires = -1;
  DaskrInternalSolve::residual_function(&kTime, y.data(), yp.data(), &kCj, delta.data(), &ires, &wrapper,
                                        nullptr);
  EXPECT_EQ(ires, 0);
  return delta;
}

// Returns the iteration matrix by columns: entry (row, column) of n unknowns is at n * column +
// row.
Values iterationMatrix(Equations const& equations, Values y, Values yp) {
  DaskrInternalSolve wrapper(DASKR::equations_adaptor(equations));
  Values pd(y.size() * y.size(), kUntouched);
  DaskrInternalSolve::jacobian_function(&kTime, y.data(), yp.data(), pd.data(), &kCj, &wrapper, nullptr);
  return pd;
}

// Without entry (1, 0), and with room to spare.
SparseMatrix upperTriangle() {
  SparseMatrix pattern(2, 2, 4);
  pattern(0, 0) = pattern(0, 1) = pattern(1, 1) = 1;
  return pattern;
}

// f = (y0 y1, t y0 + y1^2) and M = (y1, y0 y1; 0, t + y1)
Equations nonlinear(bool sparse) {
  SparseMatrix const pattern = sparse ? upperTriangle() : SparseMatrix();
  // Both forms list the entries column by column. The dense one has to spell out the zero at (1,
  // 0), which the sparse pattern leaves out.
  auto const store = [=](Vector& values, double a00, double a01, double a11) {
    values = sparse ? vectorOf({a00, a01, a11}) : vectorOf({a00, 0, a01, a11});
    return 1;  // ignored
  };
  Equations equations = decay(2);
  equations.rhs = [](Vector& f, double t, Vector const& y) {
    f = vectorOf({y[0] * y[1], t * y[0] + y[1] * y[1]});
  };
  equations.jacobian = Equations::Jacobian::fromDataFun([](Vector& j, Vector const& y, double t) {
    // By columns: the derivatives of both components by y0, then those by y1.
    j = 1.0 * vectorOf({y[1], t, y[0], 2 * y[1]});
    return 0;
  });
  equations.massMatrix = MassMatrixSpecification::fromDataTXFun(
      [=](Vector& m, double t, Vector const& y) { return store(m, y[1], y[0] * y[1], t + y[1]); }, pattern);
  // The derivative of M p by y with p held fixed. M p = (y1 p0 + y0 y1 p1, (t + y1) p1), so the
  // first column is (y1 p1, 0) and the second (p0 + y0 p1, p1). Its zero falls where that of M
  // does, so one pattern serves both.
  equations.massJacobian = Equations::MassJacobian::fromDataFun(
      [=](Vector& j, Vector const& y, double, Vector const& p) {
        return store(j, y[1] * p[1], p[0] + y[0] * p[1], p[1]);
      },
      pattern);
  return equations;
}

// Newton's method forgives a wrong term, so no solution would show one.
TEST(Wrapper, IterationMatrixIsTheDerivativeOfTheResidual) {
  Values const y{3, 5};
  Values const yp{7, -2};
  for (bool const sparse : {false, true}) {
    Equations const equations = nonlinear(sparse);
    // The residual is f - M y'. Here f = (15, 2 * 3 + 25) = (15, 31) and M y' = (5 * 7 - 15 * 2,
    // -7 * 2) = (5, -14), which gives (10, 45).
    EXPECT_THAT(residual(equations, y, yp), ElementsAre(15 - (35 - 30), 31 + 14));

    Values const pd = iterationMatrix(equations, y, yp);
    for (std::size_t column = 0; column < 2; ++column) {
      // Moves one unknown by h and its derivative by kCj * h, as the two are tied in an implicit
      // step. The central difference therefore covers df/dy, the mass Jacobian and kCj * M
      // together. For entry (0, 0) that is 5 + 10 - 10 * 5 = -35.
      auto const shifted = [&](double h) {
        Values movedY = y;
        Values movedYp = yp;
        movedY[column] += h;
        movedYp[column] += kCj * h;
        return residual(equations, movedY, movedYp);
      };
      for (std::size_t row = 0; row < 2; ++row) {
        EXPECT_NEAR(pd[2 * column + row], (shifted(1e-5)[row] - shifted(-1e-5)[row]) / 2e-5, 1e-6);
      }
    }
  }
}

TEST(Wrapper, MissingMatricesAreIdentityAndZero) {
  Equations equations = decay(2);
  equations.jacobian.emplace(DenseMatrix(2, 2, 1.0));
  EXPECT_THAT(residual(equations, {1, 2}, {10, 20}), ElementsAre(-11, -22));
  // All ones from the Jacobian less kCj times the identity: 1 - 10 = -9 on the diagonal, 1 beside
  // it.
  EXPECT_THAT(iterationMatrix(equations, {1, 2}, {10, 20}), ElementsAre(-9, 1, 1, -9));

  equations = nonlinear(false);
  equations.jacobian.reset();
  // Without df/dy the adaptor drops the mass Jacobian too, although the equations still have one.
  EXPECT_FALSE(DASKR::equations_adaptor(equations).massJacobian);
}

TEST(Wrapper, MatricesOfTheWrongShapeAreNeverRead) {
  // The 1 x 4 matrix has as many entries as the 2 x 2 one expected, so comparing the counts alone
  // would let it through.
  Matrix const misfits[] = {DenseMatrix(1, 1, 1.0), DenseMatrix(1, 4, 1.0), DenseMatrix(2, 3, 1.0),
                            dae::kernel::util::sparseIdentity(3)};
  for (Matrix const& misfit : misfits) {
    std::vector<Equations> spoiled(3, nonlinear(false));
    spoiled[0].massMatrix.emplace(misfit);
    spoiled[1].jacobian.emplace(misfit);
    spoiled[2].massJacobian.emplace(misfit);
    // Only the mass matrix enters the residual, so only the first of the three makes it throw. The
    // matrix routine does not throw for any of them but leaves its whole output as it was.
    EXPECT_THROW(residual(spoiled[0], {1, 2}, {3, 4}), std::invalid_argument);
    for (Equations const& equations : spoiled) {
      EXPECT_THAT(iterationMatrix(equations, {1, 2}, {3, 4}), testing::Each(kUntouched));
    }
  }

  Equations resizing = decay(2);
  // The right-hand side gets the vector itself and can shrink it, so the size has to be checked
  // after the call.
  resizing.rhs = [](Vector& f, double, Vector const&) { f.resize(1); };
  EXPECT_THROW(residual(resizing, {1, 2}, {3, 4}), std::invalid_argument);
}

TEST(Wrapper, WorkArraysGrowWithTheOptions) {
  DaskrInternalSolve const wrapper(DASKR::equations_adaptor(decay(10)));
  struct Case {
    std::size_t option;
    long value, realSize, integerSize;
  };
  // With 10 unknowns, an option that needs a work vector adds 10 entries. Constraints 1 and 3 add
  // integers while 0 and 2 add nothing, and excluding algebraic unknowns adds both reals and
  // integers.
  for (Case const c : {Case{Info::kConstraints, 0, 250, 50},
                       {Info::kConstraints, 1, 250, 60},
                       {Info::kConstraints, 2, 250, 50},
                       {Info::kConstraints, 3, 250, 60},
                       {Info::kFindInitialValues, 1, 250, 60},
                       {Info::kExcludeAlgebraic, 1, 260, 60}}) {
    DASKR::Options info(Info::kSize);
    info[c.option] = c.value;
    EXPECT_EQ(wrapper.rwork_size(info.data()), c.realSize);
    EXPECT_EQ(wrapper.iwork_size(info.data()), c.integerSize);
  }
}

}  // namespace
}  // namespace test
