// Integrates Robertson's stiff chemical reaction, with the conservation of mass as an algebraic equation.

#include <cstdio>

#include "platform/daekernel/solver/factory.hpp"
#include "platform/foundation/shared_library.hpp"

using namespace dae::kernel::solver;
using dae::kernel::util::Vector;

namespace {

// States the problem as mass * y' = f(y). The third row of the mass matrix stays empty, so the
// third equation has no derivative and must hold as f[2] = 0.
linearly_implicit::Equations robertson() {
  dae::kernel::util::SparseMatrix mass(3, 3);
  mass(0, 0) = 1;
  mass(1, 1) = 1;

  linearly_implicit::Equations equations;
  equations.count = 3;
  equations.massMatrix.emplace(mass);
  equations.rhs = [](Vector& f, double, Vector const& y) {
    f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
    // Reuses f[0], which must therefore be set first.
    f[1] = -f[0] - 3e7 * y[1] * y[1];
    f[2] = y[0] + y[1] + y[2] - 1;
  };
  equations.absTol = [](Vector& tolerances, double, Vector const&) { tolerances = Vector(1, 1e-10); };
  return equations;
}

}  // namespace

int main() {
  fl::SharedLibrary const library(fl::libraryFile("libdaesolver"));
  auto const solver = linearly_implicit::Factory::instance().create("DASKR", robertson());
  solver->set({{Parameters::relTolKey_s, 1e-6}});

  // The start satisfies the equations: y = (1, 0, 0) gives f = (-0.04, 0.04, 0), the slopes set
  // here.
  InitialConditions start{0, Vector(3, 0.0), Vector(3, 0.0)};
  start.y[0] = 1;
  start.yp[0] = -0.04;
  start.yp[1] = 0.04;
  solver->reset(start);

  double const end = 4e10;
  Vector y;
  // Visits t = 4, 400, 4e4 and so on up to 4e10, six times in all.
  for (double t = 4; t <= end; t *= 100) {
    while (solver->timeRange().second < t) solver->step(end);
    // Steps end where the solver likes, so the solution at t is interpolated once a step has
    // reached or passed it.
    solver->interpolate(t, y, 0);
    std::printf("t = %.0e   y = %.5e %.5e %.5e\n", t, y[0], y[1], y[2]);
  }
  std::printf("%lu Jacobians, %lu rejected steps\n",
              std::get<unsigned long>(solver->statistic(Statistics::jacobianEvals_s)),
              std::get<unsigned long>(solver->statistic(Statistics::failedSteps_s)));
}
