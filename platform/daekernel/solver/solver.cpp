/*
 * Defines the keys that solvers share, and the default sensitivity operations, which throw so that
 * a solver without sensitivities need not override them.
 */
#include "platform/daekernel/solver/solver.hpp"

#include <stdexcept>

namespace dae::kernel::solver {
namespace {

// Being noreturn, it lets sensitivityState end without a return, as there is no matrix to refer
// to.
[[noreturn]] void refuseSensitivities() { throw std::logic_error("This solver offers no sensitivities."); }

}  // namespace

util::Key const Parameters::relTolKey_s = "RelTol";
util::Key const Parameters::maxStepSizeKey_s = "MaxStepSize";
util::Key const Parameters::maxOrderKey_s = "MaxOrder";
util::Key const Statistics::jacobianEvals_s = "JacobianEvals";
util::Key const Statistics::failedSteps_s = "FailedSteps";

void Solver::sensitivityInterpolate(double, util::DenseMatrix&, std::size_t) const { refuseSensitivities(); }

util::DenseMatrix const& Solver::sensitivityState() const { refuseSensitivities(); }

}  // namespace dae::kernel::solver
