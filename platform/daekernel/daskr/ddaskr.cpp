#include "platform/daekernel/daskr/ddaskr.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/daekernel/daskr/integrator.hpp"

namespace dae::daskr {
namespace {

// Callers copy and clear their work arrays, so these hold a token and not a pointer. No token is used twice,
// which makes a stale copy harmless.
class IntegratorTable {
 public:
  // Never destroyed, for a solver with static storage may release its token very late.
  static IntegratorTable& instance() {
    static auto* const table = new IntegratorTable;
    return *table;
  }

  Integer add(std::unique_ptr<Integrator> integrator) {
    std::lock_guard const lock(mutex_);
    integrators_.emplace(++lastToken_, std::move(integrator));
    return lastToken_;
  }

  // Null unless the token names an integrator of that size.
  Integrator* find(Integer token, std::size_t n) {
    std::lock_guard const lock(mutex_);
    auto const entry = integrators_.find(token);
    return entry != integrators_.end() && entry->second->size() == n ? entry->second.get() : nullptr;
  }

  void remove(Integer token) {
    std::lock_guard const lock(mutex_);
    integrators_.erase(token);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<Integer, std::unique_ptr<Integrator>> integrators_;
  Integer lastToken_ = 0;
};

// The arguments of ddaskr_ that matter, and the steps of one call.
struct Call {
  ResidualRoutine* residual;
  JacobianRoutine* jacobian;
  void* rpar;
  Integer* ipar;
  std::size_t n;
  double& t;
  double* y;
  double* yp;
  double target;
  Integer* info;
  double const* relTol;
  double const* absTol;
  double const* rwork;
  Integer* iwork;

  ReturnCode run() const {
    if (std::isnan(target) || target == t) return kIllegalInput;
    Integrator* integrator = IntegratorTable::instance().find(iwork[IntegerWork::kToken], n);
    bool const continues = info[Info::kContinue] == 1;
    if (continues && !integrator) return kIllegalInput;
    if (continues && integrator->canInterpolate(target)) return interpolate(*integrator);

    std::optional<StepRequest> const request = readRequest();
    if (!request) return kIllegalInput;
    if (!continues) {
      if (!std::isfinite(t)) return kIllegalInput;
      if (!integrator) integrator = &createIntegrator();
      integrator->start(t, y, yp, target);
    }
    return step(*integrator, *request);
  }

  ReturnCode interpolate(Integrator const& integrator) const {
    ReturnCode const code = integrator.interpolate(target, y, yp);
    if (code == kInterpolated) t = target;
    return code;
  }

  // Nothing, if a value is out of range or NaN.
  std::optional<StepRequest> readRequest() const {
    bool const perComponent = info[Info::kPerComponent] == 1;
    auto const valid = [&](double const* tolerances) {
      return std::all_of(tolerances, tolerances + (perComponent ? n : 1), [](double x) { return x >= 0; });
    };
    double const maxStep =
        info[Info::kMaxStep] ? rwork[RealWork::kMaxStep] : std::numeric_limits<double>::infinity();
    double const initialStep = info[Info::kInitialStep] ? std::abs(rwork[RealWork::kInitialStep]) : 0;
    Integer const maxOrder = info[Info::kMaxOrder] ? iwork[IntegerWork::kMaxOrder] : kHighestOrder;

    if (!residual || (info[Info::kJacobian] && !jacobian)) return std::nullopt;
    if (!valid(relTol) || !valid(absTol) || std::isnan(rwork[RealWork::kStopTime])) return std::nullopt;
    if (!(maxStep > 0) || (info[Info::kInitialStep] && !(initialStep > 0))) return std::nullopt;
    if (maxOrder < 1 || maxOrder > kHighestOrder) return std::nullopt;
    return StepRequest{.residual = residual,
                       .jacobian = info[Info::kJacobian] ? jacobian : nullptr,
                       .rpar = rpar,
                       .ipar = ipar,
                       .relTol = relTol,
                       .absTol = absTol,
                       .perComponent = perComponent,
                       .stopTime = rwork[RealWork::kStopTime],
                       .maxStep = maxStep,
                       .initialStep = initialStep,
                       .maxOrder = static_cast<int>(maxOrder)};
  }

  Integrator& createIntegrator() const {
    daskr_release(iwork);
    auto owner = std::make_unique<Integrator>(n);
    Integrator& integrator = *owner;
    iwork[IntegerWork::kToken] = IntegratorTable::instance().add(std::move(owner));
    return integrator;
  }

  ReturnCode step(Integrator& integrator, StepRequest const& request) const {
    Integrator::Point const& current = integrator.current();
    if (!integrator.precedes(current.t, target) || integrator.precedes(request.stopTime, target)) {
      return kIllegalInput;
    }
    ReturnCode const code = integrator.step(request);

    Integrator::Counters const counters = integrator.counters();
    iwork[IntegerWork::kJacobianEvaluations] = counters.jacobianEvaluations;
    iwork[IntegerWork::kErrorTestFailures] = counters.errorTestFailures;
    iwork[IntegerWork::kConvergenceFailures] = counters.convergenceFailures;
    integrator.rethrowRoutineError();
    if (code < 0) return code;

    t = current.t;
    std::ranges::copy(current.y, y);
    std::ranges::copy(current.yp, yp);
    info[Info::kContinue] = 1;
    return code;
  }
};

bool optionsAreOffered(Integer const* info) {
  return std::all_of(info, info + Info::kConstraints, [](Integer x) { return x == 0 || x == 1; }) &&
         info[Info::kSingleStep] == 1 && info[Info::kStopTime] == 1 && info[Info::kBanded] == 0 &&
         std::all_of(info + Info::kConstraints, info + Info::kSize, [](Integer x) { return x == 0; });
}

bool sizesAreValid(Integer n, Integer realSize, Integer integerSize) {
  // The upper bound keeps n * n from overflowing.
  return n > 0 && n <= std::numeric_limits<std::int32_t>::max() && realSize >= RealWork::leastSize(n) &&
         integerSize >= IntegerWork::leastSize(n);
}

}  // namespace
}  // namespace dae::daskr

using namespace dae::daskr;

void ddaskr_(ResidualRoutine* res, Integer const* neq, double* t, double* y, double* yp, double const* tout,
             Integer* info, double const* rtol, double const* atol, Integer* idid, double* rwork,
             Integer const* lrw, Integer* iwork, Integer const* liw, void* rpar, Integer* ipar,
             JacobianRoutine* jac, UnusedRoutine*, UnusedRoutine*, Integer const* nrt, Integer*) {
  if (*nrt != 0 || !optionsAreOffered(info) || !sizesAreValid(*neq, *lrw, *liw)) {
    *idid = kIllegalInput;
    return;
  }
  auto const n = static_cast<std::size_t>(*neq);
  Call const call{res, jac, rpar, ipar, n, *t, y, yp, *tout, info, rtol, atol, rwork, iwork};
  *idid = kRoutineFailed;  // stands if a routine throws
  *idid = call.run();
}

void daskr_release(Integer* iwork) noexcept {
  IntegratorTable::instance().remove(std::exchange(iwork[IntegerWork::kToken], 0));
}
