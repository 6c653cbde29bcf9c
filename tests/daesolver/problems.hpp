// Small problems for the solver's tests.

#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/daekernel/solver/equations.hpp"
#include "platform/daekernel/solver/solver.hpp"

namespace test {

using dae::kernel::solver::InitialConditions;
using dae::kernel::solver::Solver;
using dae::kernel::solver::linearly_implicit::Equations;
using dae::kernel::solver::linearly_implicit::MassMatrixSpecification;
using dae::kernel::util::DenseMatrix;
using dae::kernel::util::Matrix;
using dae::kernel::util::SparseMatrix;
using dae::kernel::util::Vector;

// The vector gets its length from the list before the copy, which writes through a plain iterator
// and cannot make it grow.
inline Vector vectorOf(std::initializer_list<double> values) {
  Vector vector(values.size());
  std::ranges::copy(values, vector.data().begin());
  return vector;
}

inline std::vector<double> valuesOf(Vector const& vector) {
  return {vector.data().begin(), vector.data().end()};
}

// Captures the values by copy, so the function may outlive its argument. The assignment also
// replaces the length of the tolerances: a single value leaves a vector of one, which the solver
// spreads over the equations.
inline Equations::Function constantTolerance(Vector const& values) {
  return [values](Vector& tolerances, double, Vector const&) { tolerances = values; };
}

// y' = -y
inline Equations decay(std::size_t n = 1) {
  Equations equations;
  equations.count = n;
  equations.rhs = [](Vector& f, double, Vector const& y) { f = -y; };  // this gives f new storage
  equations.absTol = constantTolerance(vectorOf({1e-10}));
  return equations;
}

// The derivative -1 fits y = 1 under y' = -y. The equation does not contain the time, so this
// holds for any start time.
inline InitialConditions decayStart(double time = 0, std::size_t n = 1) {
  return {time, Vector(n, 1.0), Vector(n, -1.0)};
}

// Returns the number of steps.
inline int stepTo(Solver& solver, double target) {
  int steps = 0;
  // Ends only when a step lands exactly on the target; a failure leaves the loop as an exception.
  // If the target is already reached, no step is taken and the result is 0.
  for (; solver.timeRange().second != target; ++steps) solver.step(target);
  return steps;
}

// The result starts empty, so interpolate() has to size it. Order 0 is the state, order 1 its
// derivative.
inline Vector interpolated(Solver const& solver, double time, std::size_t order = 0) {
  Vector result;
  solver.interpolate(time, result, order);
  return result;
}

}  // namespace test
