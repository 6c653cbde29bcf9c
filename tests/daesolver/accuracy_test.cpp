// Solutions, judged by closed forms and by SciPy's Radau method.

#include <gtest/gtest.h>

#include <cmath>

#include "daesolver/daskr.hpp"
#include "platform/daekernel/solver/factory.hpp"
#include "tests/daesolver/problems.hpp"
#include "tests/support/python.hpp"

namespace test {
namespace {

using dae::daskr::DASKR;
using dae::kernel::solver::Parameters;
using dae::kernel::solver::Statistics;

// The Robertson test allows 100 times these tolerances: about 1e-4 for a component near 1, and
// 1e-8 for one near 0.
constexpr double kRelTol = 1e-6;
constexpr double kAbsTol = 1e-10;

// The failure trace prints these as numbers: 0 is dense, 1 sparse, 2 differences.
enum class Derivatives { kDense, kSparse, kDifferences };

// As a differential-algebraic system, its third equation is the conservation of mass.
Equations robertson(Derivatives derivatives, bool algebraic) {
  Equations equations;
  equations.count = 3;
  // One value serves the three components; the solver spreads it at the reset.
  equations.absTol = constantTolerance(vectorOf({kAbsTol}));
  equations.rhs = [=](Vector& f, double, Vector const& y) {
    f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
    // Reuses f[0], which must therefore be set first. In the purely differential form the three
    // rates then add up to zero, as conservation demands.
    f[1] = -f[0] - 3e7 * y[1] * y[1];
    f[2] = algebraic ? y[0] + y[1] + y[2] - 1 : 3e7 * y[1] * y[1];
  };
  if (algebraic) {
    // The third row stays without entries, so no derivative appears in that equation and it reads
    // 0 = y0 + y1 + y2 - 1.
    SparseMatrix mass(3, 3);
    mass(0, 0) = mass(1, 1) = 1;
    equations.massMatrix.emplace(mass);
  }

  // Generic in the matrix type, because the visitor below passes either a dense or a sparse one.
  // The entries (2, 0) and (2, 2) exist only in the algebraic form; in the other they are zero and
  // stay unwritten.
  auto const fill = [=](auto& j, Vector const& y) {
    j(0, 0) = -0.04, j(0, 1) = 1e4 * y[2], j(0, 2) = 1e4 * y[1];
    j(1, 0) = 0.04, j(1, 1) = -1e4 * y[2] - 6e7 * y[1], j(1, 2) = -1e4 * y[1];
    j(2, 1) = algebraic ? 1 : 6e7 * y[1];
    if (algebraic) j(2, 0) = j(2, 2) = 1;
  };
  if (derivatives != Derivatives::kDifferences) {
    equations.jacobian = Equations::Jacobian::fromMatrixFun([=](Matrix& j, Vector const& y, double) {
      // Builds a new matrix on each call, since the function has to supply kind and size itself
      // and the entries that fill leaves out must be zero.
      j = derivatives == Derivatives::kDense ? Matrix(DenseMatrix(3, 3, 0.0)) : Matrix(SparseMatrix(3, 3));
      boost::apply_visitor([&](auto& matrix) { fill(matrix, y); }, j);
      return 0;
    });
  }
  return equations;
}

TEST(Accuracy, RobertsonAgreesWithRadauOverTwelveDecades) {
  Python py;
  py.run(R"(
    from scipy.integrate import solve_ivp
    f = lambda t, y: [-.04*y[0] + 1e4*y[1]*y[2], .04*y[0] - 1e4*y[1]*y[2] - 3e7*y[1]**2, 3e7*y[1]**2]
    j = lambda t, y: [[-.04, 1e4*y[2], 1e4*y[1]], [.04, -1e4*y[2] - 6e7*y[1], -1e4*y[1]], [0, 6e7*y[1], 0]]
    times = 4 * 10.0 ** np.arange(-1, 11)
    y = solve_ivp(f, (0, 4e10), [1, 0, 0], 'Radau', times, rtol=1e-9, atol=1e-15, jac=j).y
  )");
  // Twelve times, from 0.4 in factors of ten up to 4e10.
  std::vector<double> const times = py.get<double>("times");
  // Read below as 3 * k + i, the three components of one time side by side: component 1 at the
  // third time is element 7.
  std::vector<double> const expected = py.get<double>("y");
  ASSERT_EQ(expected.size(), 3 * times.size());

  for (bool const algebraic : {false, true}) {
    for (auto const derivatives : {Derivatives::kDense, Derivatives::kSparse, Derivatives::kDifferences}) {
      SCOPED_TRACE(testing::Message()
                   << "algebraic " << algebraic << ", kind " << static_cast<int>(derivatives));
      Equations const equations = robertson(derivatives, algebraic);
      auto const solver =
          dae::kernel::solver::linearly_implicit::Factory::instance().create("DASKR", equations);
      solver->set({{Parameters::relTolKey_s, kRelTol}});
      // The derivatives fit both forms: -0.04 and 0.04 follow from the rates at (1, 0, 0), and
      // their sum of zero agrees with the conserved mass.
      solver->reset({0, vectorOf({1, 0, 0}), vectorOf({-0.04, 0.04, 0})});

      int steps = 0;
      for (std::size_t k = 0; k < times.size(); ++k) {
        // The solver heads for the last time throughout, so the times between do not shorten its
        // steps. The loop stops at the first step that reaches times[k], which keeps that time
        // inside the last step, where interpolation is allowed. If one step covers two times, the
        // second needs no further step.
        for (; solver->timeRange().second < times[k]; ++steps) solver->step(times.back());
        Vector const y = interpolated(*solver, times[k]);
        for (std::size_t i = 0; i < 3; ++i) {
          double const exact = expected[3 * k + i];
          EXPECT_NEAR(y[i], exact, 100 * (kRelTol * exact + kAbsTol)) << "y" << i << " at " << times[k];
        }
      }
      EXPECT_EQ(solver->timeRange().second, 4e10);
      EXPECT_LT(steps, 3000);

      auto const evaluations = std::get<unsigned long>(solver->statistic(Statistics::jacobianEvals_s));
      EXPECT_GT(evaluations, 10U);
      EXPECT_GT(std::get<unsigned long>(solver->statistic(Statistics::failedSteps_s)), 0U);
      // With differences there is no specification to ask. Otherwise its own count of calls must
      // agree with the solver's statistic.
      if (equations.jacobian) {
        EXPECT_EQ(evaluations, equations.jacobian->numEvaluations());
      }
    }
  }
}

TEST(Accuracy, InterpolatesStateAndDerivativeInBothDirections) {
  for (double const target : {3.0, -3.0}) {
    DASKR solver(decay());
    solver.setRelTol(1e-8);
    solver.setInitialStepSize(1e-6);
    solver.reset(decayStart());
    // An inequality instead of an ordering serves both directions; it relies on the last step
    // ending exactly on the target.
    while (solver.timeRange().second != target) {
      solver.step(target);
      auto const [start, end] = solver.timeRange();
      // A point 40 percent into the step is neither end, so stored end values cannot pass for
      // interpolated ones.
      double const t = start + 0.4 * (end - start);
      // On the exact solution this product is 1 at every time. The bound is thus relative, whether
      // y is near 0.05 at time 3 or near 20 at time -3.
      ASSERT_NEAR(interpolated(solver, t, 0)[0] * std::exp(t), 1, 1e-6) << t;
      ASSERT_NEAR(interpolated(solver, t, 1)[0] * std::exp(t), -1, 1e-3) << t;
    }
  }
}

// y y' = 1 has the solution sqrt(1 + 2t).
TEST(Accuracy, MassMatrixMayDependOnTheState) {
  Equations equations = decay();
  equations.rhs = [](Vector& f, double, Vector const&) { f[0] = 1; };
  equations.massMatrix = MassMatrixSpecification::fromDataTXFun([](Vector& m, double, Vector const& y) {
    m = y;
    return 0;
  });
  // The right side is the constant 1, so its Jacobian is zero: a sparse matrix without entries.
  equations.jacobian.emplace(SparseMatrix(1, 1));
  // The derivative by y of the product of mass matrix and p. The mass is y itself, so the
  // derivative of y * p is p.
  equations.massJacobian =
      Equations::MassJacobian::fromDataFun([](Vector& j, Vector const&, double, Vector const& p) {
        j = p;
        return 0;
      });
  DASKR solver(equations);
  solver.setRelTol(1e-8);
  solver.reset({0, vectorOf({1}), vectorOf({1})});
  stepTo(solver, 40);
  // sqrt(1 + 2 * 40) = 9.
  EXPECT_NEAR(solver.state()[0], 9, 1e-5);
}

// The first steps are shorter than the spacing of the doubles there.
TEST(Accuracy, StartsFarFromTimeZero) {
  DASKR solver(decay());
  solver.setRelTol(1e-8);
  // Near 1e9 neighbouring doubles lie about 1.2e-7 apart, so a shorter step is lost when it is
  // added to the time.
  solver.reset(decayStart(1e9));
  stepTo(solver, 1e9 + 1);
  EXPECT_NEAR(solver.state()[0], std::exp(-1), 1e-5);
}

}  // namespace
}  // namespace test
