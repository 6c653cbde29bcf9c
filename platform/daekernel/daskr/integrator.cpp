#include "platform/daekernel/daskr/integrator.hpp"

#include <ida/ida.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace dae::daskr {
namespace {

// What a callback tells IDA.
constexpr int kDone = 0;
constexpr int kTryShorterStep = 1;
constexpr int kGiveUp = -1;

// IDA takes steps that are too short to change the time. That is harmless while a cautious first step grows,
// but at a singularity it would never end.
constexpr int kMostStepsWithoutProgress = 500;

// With valid arguments, setting IDA up fails only for want of memory.
template <class T>
T* allocated(T* handle) {
  if (!handle) throw std::bad_alloc();
  return handle;
}

void requireSuccess(int flag) {
  if (flag != 0) throw std::bad_alloc();
}

SUNContext createContext() {
  SUNContext context = nullptr;
  requireSuccess(SUNContext_Create(nullptr, &context));
  return context;
}

double* values(N_Vector vector) { return NV_DATA_S(vector); }

}  // namespace

void Integrator::Free::operator()(SUNContext context) const { SUNContext_Free(&context); }
void Integrator::Free::operator()(N_Vector vector) const { N_VDestroy(vector); }
void Integrator::Free::operator()(SUNMatrix matrix) const { SUNMatDestroy(matrix); }
void Integrator::Free::operator()(SUNLinearSolver solver) const { SUNLinSolFree(solver); }
void Integrator::Free::operator()(void* ida) const { IDAFree(&ida); }

Integrator::Integrator(std::size_t n)
    : context_(createContext()),
      y_(allocated(N_VNew_Serial(n, context_.get()))),
      yp_(allocated(N_VNew_Serial(n, context_.get()))),
      matrix_(allocated(SUNDenseMatrix(n, n, context_.get()))),
      linearSolver_(allocated(SUNLinSol_Dense(y_.get(), matrix_.get(), context_.get()))),
      ida_(allocated(IDACreate(context_.get()))),
      current_{0, std::vector<double>(n), std::vector<double>(n)} {
  N_VConst(0, y_.get());
  N_VConst(0, yp_.get());
  requireSuccess(IDASetErrFile(ida_.get(), nullptr));
  requireSuccess(IDASetUserData(ida_.get(), this));
  requireSuccess(IDAInit(ida_.get(), residual, 0, y_.get(), yp_.get()));
  requireSuccess(IDAWFtolerances(ida_.get(), errorWeights));
  requireSuccess(IDASetLinearSolver(ida_.get(), linearSolver_.get(), matrix_.get()));
}

void Integrator::start(double t, double const* y, double const* yp, double target) {
  current_.t = t;
  std::copy_n(y, size(), current_.y.begin());
  std::copy_n(yp, size(), current_.yp.begin());
  direction_ = target > t ? 1 : -1;
  hasStepped_ = false;
  hasHistory_ = false;
}

ReturnCode Integrator::step(StepRequest const& request) {
  request_ = request;
  badErrorWeight_ = false;
  if (!historySuits(request.maxOrder)) rebuildHistory();
  maxOrder_ = request.maxOrder;
  IDASetMaxOrd(ida_.get(), maxOrder_);
  IDASetMaxStep(ida_.get(), request.maxStep);

  ReturnCode const code = advance();
  hasHistory_ = code > 0;
  return code;
}

void Integrator::rethrowRoutineError() {
  if (routineError_) std::rethrow_exception(std::exchange(routineError_, nullptr));
}

// IDA does not come down to a limit below its order, and at its limit it does not keep the value that it
// needs to judge a higher order.
bool Integrator::historySuits(int maxOrder) const {
  if (!hasHistory_) return false;
  int order = 0;
  IDAGetCurrentOrder(ida_.get(), &order);
  return order <= maxOrder && !(order == maxOrder_ && maxOrder > maxOrder_);
}

// Has IDA begin at the current point, with order 1.
void Integrator::rebuildHistory() {
  carried_ = hasStepped_ ? counters() : Counters();
  std::ranges::copy(current_.y, values(y_.get()));
  std::ranges::copy(current_.yp, values(yp_.get()));
  IDAReInit(ida_.get(), current_.t, y_.get(), yp_.get());
  IDASetJacFn(ida_.get(), request_.jacobian ? jacobian : nullptr);
  IDASetInitStep(ida_.get(), hasStepped_ ? 0 : direction_ * request_.initialStep);
  hasHistory_ = false;
}

// IDA chose the size of this step when it took the last one. A limit that has been lowered since then can
// only reach it as a stop time.
double Integrator::nextStopTime() const {
  if (!hasHistory_) return request_.stopTime;
  double planned = 0;
  IDAGetCurrentStep(ida_.get(), &planned);
  double const limit = current_.t + direction_ * request_.maxStep;
  return std::abs(planned) > request_.maxStep && precedes(limit, request_.stopTime) ? limit
                                                                                    : request_.stopTime;
}

ReturnCode Integrator::advance() {
  double const stopTime = nextStopTime();
  // From rest, IDA's first step is a fraction of the way to this time, which must therefore be finite.
  double const horizon =
      std::isfinite(stopTime) ? stopTime : current_.t + direction_ * std::max(1.0, std::abs(current_.t));
  for (int attempt = 0; attempt < kMostStepsWithoutProgress; ++attempt) {
    double t = current_.t;
    int flag = IDASetStopTime(ida_.get(), stopTime);
    if (flag == IDA_SUCCESS) flag = IDASolve(ida_.get(), horizon, &t, y_.get(), yp_.get(), IDA_ONE_STEP);
    if (flag < 0) return failureCode(flag);
    if (!precedes(current_.t, t)) continue;

    stepStart_ = std::exchange(current_.t, t);
    std::copy_n(values(y_.get()), size(), current_.y.begin());
    std::copy_n(values(yp_.get()), size(), current_.yp.begin());
    hasStepped_ = true;
    return t == request_.stopTime ? kStopTimeReached : kStepTaken;
  }
  return kNoProgress;
}

ReturnCode Integrator::failureCode(int flag) const {
  if (routineError_) return kRoutineFailed;
  if (badErrorWeight_) return kBadErrorWeight;
  switch (flag) {
    case IDA_ILL_INPUT: return kIllegalInput;
    case IDA_TOO_MUCH_ACC: return kTooMuchAccuracy;
    case IDA_ERR_FAIL: return kErrorTestFailed;
    case IDA_RES_FAIL:
    case IDA_REP_RES_ERR: return kRoutineFailed;
    default: return kNoConvergence;
  }
}

Integrator::Counters Integrator::counters() const {
  // Each set-up evaluates the Jacobian once. Unlike the linear solver's own count, IDAReInit clears this one.
  Counters recent;
  IDAGetNumLinSolvSetups(ida_.get(), &recent.jacobianEvaluations);
  IDAGetNumErrTestFails(ida_.get(), &recent.errorTestFailures);
  IDAGetNumStepSolveFails(ida_.get(), &recent.convergenceFailures);
  return {carried_.jacobianEvaluations + recent.jacobianEvaluations,
          carried_.errorTestFailures + recent.errorTestFailures,
          carried_.convergenceFailures + recent.convergenceFailures};
}

bool Integrator::canInterpolate(double t) const {
  return hasHistory_ && std::min(stepStart_, current_.t) <= t && t <= std::max(stepStart_, current_.t);
}

ReturnCode Integrator::interpolate(double t, double* y, double* yp) const {
  if (IDAGetDky(ida_.get(), t, 0, y_.get()) != IDA_SUCCESS) return kIllegalInput;
  if (IDAGetDky(ida_.get(), t, 1, yp_.get()) != IDA_SUCCESS) return kIllegalInput;
  std::copy_n(values(y_.get()), size(), y);
  std::copy_n(values(yp_.get()), size(), yp);
  return kInterpolated;
}

// An exception must not unwind through IDA, which is C.
template <class Routine>
int Integrator::guarded(Routine routine) {
  try {
    return routine();
  } catch (...) {
    routineError_ = std::current_exception();
    return kGiveUp;
  }
}

int Integrator::residual(double t, N_Vector y, N_Vector yp, N_Vector delta, void* self) {
  auto& integrator = *static_cast<Integrator*>(self);
  StepRequest const& request = integrator.request_;
  return integrator.guarded([&] {
    double cj = 0;
    IDAGetCurrentCj(integrator.ida_.get(), &cj);
    Integer ires = 0;
    request.residual(&t, values(y), values(yp), &cj, values(delta), &ires, request.rpar, request.ipar);
    return ires == 0 ? kDone : ires == -1 ? kTryShorterStep : kGiveUp;
  });
}

int Integrator::jacobian(double t, double cj, N_Vector y, N_Vector yp, N_Vector, SUNMatrix pd, void* self,
                         N_Vector, N_Vector, N_Vector) {
  auto& integrator = *static_cast<Integrator*>(self);
  StepRequest const& request = integrator.request_;
  if (!request.jacobian) return kGiveUp;  // the caller has withdrawn it in mid-run
  return integrator.guarded([&] {
    request.jacobian(&t, values(y), values(yp), SM_DATA_D(pd), &cj, request.rpar, request.ipar);
    return kDone;
  });
}

int Integrator::errorWeights(N_Vector y, N_Vector weights, void* self) {
  auto& integrator = *static_cast<Integrator*>(self);
  StepRequest const& request = integrator.request_;
  for (std::size_t i = 0; i < integrator.size(); ++i) {
    std::size_t const k = request.perComponent ? i : 0;
    double const tolerance = request.relTol[k] * std::abs(values(y)[i]) + request.absTol[k];
    if (!(tolerance > 0) || !std::isfinite(values(y)[i])) {
      integrator.badErrorWeight_ = true;
      return kGiveUp;
    }
    values(weights)[i] = 1 / tolerance;
  }
  return kDone;
}

}  // namespace dae::daskr
