// The solver beside IDA called directly, on a stiff reaction-diffusion problem with a dense Jacobian.

#include <ida/ida.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "daesolver/daskr.hpp"
#include "tests/support/benchmark.hpp"

namespace {

using dae::daskr::Equations;
using dae::kernel::util::Vector;

// Solves one problem with DASKR and with IDA's C interface, at three sizes, and reports the best
// time of each. Both sides take the equations, the Jacobian and the starting values from the same
// Problem and share these tolerances and the end time. main compares the two end states before it
// reports the times.
constexpr double kRelTol = 1e-6;
constexpr double kAbsTol = 1e-10;
constexpr double kEnd = 5;

// y' = y_xx + 20 y (1 - y) on n inner points of the unit interval, with y = 0 at its ends.
struct Problem {
  std::size_t n;
  // 1 / h^2 for the spacing h = 1 / (n + 1): 16 for n = 3 and 40,401 for n = 200, so the problem
  // gets stiffer as n grows. The initializer reads n, which must stay declared before it.
  double diffusion = (n + 1.0) * (n + 1.0);

  void rhs(double* f, double const* y) const {
    for (std::size_t i = 0; i < n; ++i) {
      // A neighbour beyond either end counts as 0, which is the boundary condition.
      double const neighbours = (i > 0 ? y[i - 1] : 0) + (i + 1 < n ? y[i + 1] : 0);
      f[i] = diffusion * (neighbours - 2 * y[i]) + 20 * y[i] * (1 - y[i]);
    }
  }

  // Writes the three diagonals of J - shift I.
  void jacobian(double* j, double const* y, double shift) const {
    // Only the three diagonals are written, so the other entries of j must already be zero. The
    // matrix is symmetric, so it reads the same by rows or by columns.
    for (std::size_t i = 0; i < n; ++i) {
      j[i * n + i] = -2 * diffusion + 20 * (1 - 2 * y[i]) - shift;
      if (i > 0) j[i * n + i - 1] = j[(i - 1) * n + i] = diffusion;
    }
  }

  void start(double* y, double* yp) const {
    std::fill_n(y, n, 0.01);
    // Taking y' from the equations makes the residual zero at the start, so both solvers begin
    // from consistent values.
    rhs(yp, y);
  }
};

std::vector<double> solveWithSolver(Problem const& problem) {
  Equations equations;
  equations.count = problem.n;
  equations.absTol = [](Vector& tolerances, double, Vector const&) { tolerances = Vector(1, kAbsTol); };
  equations.rhs = [&](Vector& f, double, Vector const& y) { problem.rhs(&f[0], &y[0]); };
  equations.jacobian = Equations::Jacobian::fromDataFun([&](Vector& j, Vector const& y, double) {
    problem.jacobian(&j[0], &y[0], 0);
    return 0;
  });
  dae::kernel::solver::InitialConditions start{0, Vector(problem.n), Vector(problem.n)};
  problem.start(&start.y[0], &start.yp[0]);

  // The loop below ends only when the time reached equals kEnd exactly, so it relies on step to
  // land on the end it is given.
  dae::daskr::DASKR solver(equations);
  solver.setRelTol(kRelTol);
  solver.reset(start);
  while (solver.timeRange().second != kEnd) solver.step(kEnd);
  return {solver.state().begin(), solver.state().end()};
}

int idaResidual(double, N_Vector y, N_Vector yp, N_Vector delta, void* data) {
  auto const& problem = *static_cast<Problem const*>(data);
  // The residual is f(y) - y': delta first receives f(y), and the loop then subtracts y'.
  problem.rhs(NV_DATA_S(delta), NV_DATA_S(y));
  for (std::size_t i = 0; i < problem.n; ++i) NV_DATA_S(delta)[i] -= NV_DATA_S(yp)[i];
  return 0;
}

int idaJacobian(double, double cj, N_Vector y, N_Vector, N_Vector, SUNMatrix j, void* data, N_Vector,
                N_Vector, N_Vector) {
  // IDA wants dF/dy + cj dF/dy'. With F = f(y) - y' that is J - cj I, so cj goes in as the shift.
  static_cast<Problem const*>(data)->jacobian(SM_DATA_D(j), NV_DATA_S(y), cj);
  return 0;
}

// Taken by value because IDASetUserData wants a pointer to non-const data.
std::vector<double> solveWithIda(Problem problem) {
  SUNContext context = nullptr;
  SUNContext_Create(nullptr, &context);
  N_Vector y = N_VNew_Serial(problem.n, context);
  N_Vector yp = N_VNew_Serial(problem.n, context);
  problem.start(NV_DATA_S(y), NV_DATA_S(yp));
  SUNMatrix matrix = SUNDenseMatrix(problem.n, problem.n, context);
  SUNLinearSolver linearSolver = SUNLinSol_Dense(y, matrix, context);

  void* ida = IDACreate(context);
  IDAInit(ida, idaResidual, 0, y, yp);
  IDASetUserData(ida, &problem);
  IDASStolerances(ida, kRelTol, kAbsTol);
  // The linear solver must be attached before IDASetJacFn, which sets the function on that
  // solver's interface.
  IDASetLinearSolver(ida, linearSolver, matrix);
  IDASetJacFn(ida, idaJacobian);
  // Without a stop time IDA may step past kEnd and interpolate back. With it, a successful
  // IDASolve can return a positive code, which is why the check below accepts everything from 0
  // up.
  IDASetStopTime(ida, kEnd);
  // A negative limit lifts IDA's default bound on the steps of one call.
  IDASetMaxNumSteps(ida, -1);
  double t = 0;
  bench::require(IDASolve(ida, kEnd, &t, y, yp, IDA_NORMAL) >= 0, "IDA failed");
  // Copied out before N_VDestroy frees the vector's data. The context goes last, since the other
  // objects were created in it.
  std::vector<double> result(NV_DATA_S(y), NV_DATA_S(y) + problem.n);

  IDAFree(&ida);
  SUNLinSolFree(linearSolver);
  SUNMatDestroy(matrix);
  N_VDestroy(yp);
  N_VDestroy(y);
  SUNContext_Free(&context);
  return result;
}

}  // namespace

int main() {
  for (std::size_t const n : {3, 50, 200}) {
    Problem const problem{n};
    std::vector<double> ours;
    std::vector<double> peers;
    double const oursMs = bench::bestOf(10, [&] { ours = solveWithSolver(problem); });
    double const peerMs = bench::bestOf(10, [&] { peers = solveWithIda(problem); });
    bench::require(std::ranges::equal(ours, peers, [](double a, double b) { return std::abs(a - b) < 1e-5; }),
                   "the solutions differ");
    // Only the sizes 50 and 200 carry a target; n = 3 passes 0.
    bench::report("daesolver", {"reaction-diffusion, n = " + std::to_string(n) + ", 1 thread",
                                "IDA directly, 1 thread", oursMs, peerMs, n >= 50 ? 0.5 : 0});
  }
}
