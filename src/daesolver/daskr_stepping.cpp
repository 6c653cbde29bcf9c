// Reset, step, interpolate and restart.
//
// The range tests let a NaN through on purpose: it is the integrator that refuses it.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "daesolver/daskr.hpp"
#include "foundation/errors/exception.hpp"
#include "platform/catalogs/daemsgs/daskr.hpp"
#include "platform/catalogs/daemsgs/solver.hpp"

namespace dae::daskr {

using fl::except::Exception;

// The argument check comes first, so a refused call leaves the solver as it was. The records are
// set before update_absTol, which evaluates the tolerances at stepStart.
void DASKR::reset(kernel::solver::InitialConditions const& conditions) {
  if (conditions.y.size() != numEquations() || conditions.yp.size() != numEquations()) {
    throw std::invalid_argument(
        "The initial state and its derivative must have one entry for each equation.");
  }
  stepStart = stepEnd = work = conditions;
  update_absTol();
  if (resetRequired) adjust_info_in_reset();
  firstStepPending = true;
  resetRequired = false;
}

// The function works on a copy that starts with the previous tolerances, so a result of the wrong
// length throws with absTol_ unchanged. A single entry serves all equations: with three of them,
// {1e-6} becomes {1e-6, 1e-6, 1e-6}.
void DASKR::update_absTol() {
  if (!equations_.absTol) throw Exception(Dae::Solver::MissingAbsTolFun());
  Vector tolerances = absTol_;
  (*equations_.absTol)(tolerances, stepStart.time, stepStart.y);
  if (tolerances.size() == numEquations()) {
    absTol_ = tolerances;
  } else if (tolerances.size() == 1) {
    std::ranges::fill(absTol_.data(), tolerances[0]);
  } else {
    throw Exception(Dae::Solver::AbsTolIncorrectSize());
  }
}

void DASKR::adjust_info_in_reset() {
  // While this option is 0 the integrator picks the step itself and ignores the rwork_ entry, so
  // INVALID_STEPSIZE may be stored there.
  info_[Info::kInitialStep] = initialStepSize_ != INVALID_STEPSIZE;
  rwork_[RealWork::kInitialStep] = initialStepSize_;
}

void DASKR::step(double target) {
  if (resetRequired) throw Exception(Dae::DASKR::StepWithoutReset());
  if (!firstStepPending) {
    // After a step from 0 to 1, a target of 1 or less is refused; after one from 1 to 0, a target
    // of 0 or more. A failed first step leaves firstStepPending set, so the next target may lie on
    // either side.
    bool const turnsBack = lastStepWentForward() ? target <= stepEnd.time : target >= stepEnd.time;
    if (turnsBack) throw Exception(Dae::DASKR::InvalidStepDirection());
    stepStart = stepEnd;
  }
  work = stepStart;
  adjust_info_in_step(target);

  Integer const code = callIntegrator(work, target, info_, rwork_, iwork_);
  if (code != kStepTaken && code != kStopTimeReached) {
    throw Exception(Dae::DASKR::RunTimeError("step()", std::to_string(code)));
  }
  set_interpolation_data();
  stepEnd = work;
  firstStepPending = false;
}

void DASKR::adjust_info_in_step(double target) {
  info_[Info::kContinue] = !firstStepPending;
  info_[Info::kMaxStep] = maxStepSize_ != INVALID_STEPSIZE;
  info_[Info::kMaxOrder] = maxOrder_ != 0;
  // The target goes in twice: here as the time the integrator must not pass, and in callIntegrator
  // as the output time.
  rwork_[RealWork::kStopTime] = target;
  rwork_[RealWork::kMaxStep] = maxStepSize_;
  iwork_[IntegerWork::kMaxOrder] = static_cast<Integer>(maxOrder_);
}

void DASKR::set_interpolation_data() {
  snapshot_.rwork = rwork_;
  snapshot_.iwork = iwork_;
}

void DASKR::interpolate(double time, Vector& result, std::size_t order) const {
  if (order > 1) throw Exception(Dae::DASKR::InterpolateInvalidDerivativeOrder());
  if (resetRequired) throw Exception(Dae::DASKR::InterpolateWithoutReset());
  Record const& solution = solutionAt(time);
  result = order == 0 ? solution.y : solution.yp;
}

DASKR::Record const& DASKR::solutionAt(double time) const {
  if (time == stepStart.time) return stepStart;
  if (time == stepEnd.time) return stepEnd;
  if (firstStepPending) return stepStart;

  // Sorted because a step may run backward: after one from 2 to 1, a time of 1.5 is interpolated
  // and 2.5 throws.
  auto const [earliest, latest] = std::minmax(stepStart.time, stepEnd.time);
  if (time < earliest || time > latest) throw Exception(Dae::DASKR::InvalidInterpolationPoint());

  // Starting from the step's beginning puts the wanted time inside the step already taken, so the
  // integrator interpolates instead of stepping on.
  snapshot_.point = stepStart;
  Options info = info_;  // the integrator may write to it
  Integer const code = callIntegrator(snapshot_.point, time, info, snapshot_.rwork, snapshot_.iwork);
  if (code != kInterpolated) throw Exception(Dae::DASKR::RunTimeError("interpolate()", std::to_string(code)));
  return snapshot_.point;
}

// The step sizes, the maximum order and relTol_ survive, while info_ goes back to what create_info
// gives. snapshot_ keeps its old arrays, but solutionAt does not reach them until a new step has
// succeeded and replaced them.
void DASKR::restart() {
  stepStart = stepEnd = work = blankRecord(numEquations());
  adjust_info_in_restart();
  firstStepPending = true;
  resetRequired = true;
}

void DASKR::adjust_info_in_restart() {
  info_ = create_info(equations_);
  // Must precede the fills, which wipe the iwork_ contents that the release is given.
  daskr_release(iwork_.data());
  std::ranges::fill(rwork_.data(), 0.0);
  std::ranges::fill(iwork_, 0);
}

Integer DASKR::callIntegrator(Record& record, double target, Options& info, Vector& rwork,
                              std::vector<Integer>& iwork) const {
  auto const n = static_cast<Integer>(numEquations());
  auto const rworkSize = static_cast<Integer>(rwork.size());
  auto const iworkSize = static_cast<Integer>(iwork.size());
  Integer code = -1;
  wrapper_->call_solver(&n, &record.time, record.y.data().begin(), record.yp.data().begin(), &target,
                        info.data(), relTol_.data().begin(), absTol_.data().begin(), &code,
                        rwork.data().begin(), &rworkSize, iwork.data(), &iworkSize);
  return code;
}

}  // namespace dae::daskr
