// The interface through which the host drives every solver, and the keys that solvers have in common.
//
// A solver is reset, and then steps until the end of its timeRange() is the target. It belongs to one thread
// at a time, also in its const operations.

#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <utility>

#include "platform/daekernel/util/linear_algebra.hpp"
#include "platform/daekernel/util/object.hpp"

namespace dae::kernel::solver {

struct VX_EXPORT Parameters {
  static util::Key const relTolKey_s;       // double
  static util::Key const maxStepSizeKey_s;  // double
  static util::Key const maxOrderKey_s;     // unsigned long
};

// Both are unsigned long.
struct VX_EXPORT Statistics {
  static util::Key const jacobianEvals_s;
  static util::Key const failedSteps_s;
};

struct InitialConditions {
  double time = 0;
  util::Vector y;
  util::Vector yp;  // y'
};

class VX_EXPORT Solver : public util::Object {
 public:
  // A new solver for the same equations, which has yet to be reset.
  virtual boost::shared_ptr<Solver> clone() const = 0;

  // Forgets the solution and the statistics. A reset must follow.
  virtual void restart() = 0;
  virtual void reset(InitialConditions const& conditions) = 0;

  // One step, of the solver's own choice, towards the target and never past it.
  virtual void step(double target) = 0;

  // The derivative of that order (0: the state itself) at a time within the last step.
  virtual void interpolate(double time, util::Vector& result, std::size_t order) const = 0;
  // Throws std::logic_error unless the solver offers sensitivities.
  virtual void sensitivityInterpolate(double time, util::DenseMatrix& result, std::size_t order) const;

  // Where the last step began and ended.
  virtual std::pair<double, double> timeRange() const = 0;

  // The state at the end of the last step.
  virtual util::Vector const& state() const = 0;
  // Throws std::logic_error unless the solver offers sensitivities.
  virtual util::DenseMatrix const& sensitivityState() const;

  virtual std::size_t numEquations() const = 0;
};

}  // namespace dae::kernel::solver
