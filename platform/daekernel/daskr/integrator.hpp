// One problem's IDA instance, behind the stepping rules of ddaskr_.

#pragma once

#include <sundials/sundials_linearsolver.h>

#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/daekernel/daskr/ddaskr.hpp"

namespace dae::daskr {

// What the caller gives anew for each step. The values have been checked.
struct StepRequest {
  ResidualRoutine* residual;
  JacobianRoutine* jacobian;  // null for differences
  void* rpar;
  Integer* ipar;
  double const* relTol;
  double const* absTol;
  bool perComponent;
  double stopTime;
  double maxStep;      // infinite for no limit
  double initialStep;  // a length; 0 leaves the choice to IDA
  int maxOrder;
};

class Integrator {
 public:
  struct Point {
    double t = 0;
    std::vector<double> y;
    std::vector<double> yp;
  };
  struct Counters {
    long jacobianEvaluations = 0;
    long errorTestFailures = 0;
    long convergenceFailures = 0;
  };

  explicit Integrator(std::size_t n);
  Integrator(Integrator const&) = delete;
  Integrator& operator=(Integrator const&) = delete;

  std::size_t size() const { return current_.y.size(); }

  // Begins a new problem, which runs in the direction of the target.
  void start(double t, double const* y, double const* yp, double target);

  // Takes one step. If a routine throws, the step fails and rethrowRoutineError() has the exception.
  ReturnCode step(StepRequest const& request);
  void rethrowRoutineError();

  // The end of the last good step, or the initial values.
  Point const& current() const { return current_; }
  Counters counters() const;

  // Whether `later` comes after `earlier` in the problem's direction. False for NaN.
  bool precedes(double earlier, double later) const { return (later - earlier) * direction_ > 0; }

  bool canInterpolate(double t) const;
  ReturnCode interpolate(double t, double* y, double* yp) const;

 private:
  struct Free {
    void operator()(SUNContext context) const;
    void operator()(N_Vector vector) const;
    void operator()(SUNMatrix matrix) const;
    void operator()(SUNLinearSolver solver) const;
    void operator()(void* ida) const;
  };
  template <class Handle>
  using Owner = std::unique_ptr<std::remove_pointer_t<Handle>, Free>;

  static int residual(double t, N_Vector y, N_Vector yp, N_Vector delta, void* self);
  static int jacobian(double t, double cj, N_Vector y, N_Vector yp, N_Vector, SUNMatrix pd, void* self,
                      N_Vector, N_Vector, N_Vector);
  static int errorWeights(N_Vector y, N_Vector weights, void* self);
  template <class Routine>
  int guarded(Routine routine);

  bool historySuits(int maxOrder) const;
  void rebuildHistory();
  double nextStopTime() const;
  ReturnCode advance();
  ReturnCode failureCode(int flag) const;

  Owner<SUNContext> context_;
  Owner<N_Vector> y_;  // y_ and yp_ carry values to and from IDA
  Owner<N_Vector> yp_;
  Owner<SUNMatrix> matrix_;
  Owner<SUNLinearSolver> linearSolver_;
  Owner<void*> ida_;

  Point current_;
  double stepStart_ = 0;
  double direction_ = 1;
  bool hasStepped_ = false;  // since start()
  bool hasHistory_ = false;  // IDA's past values end at current_
  int maxOrder_ = kHighestOrder;
  Counters carried_;  // from before the history was last rebuilt

  // Of the step that is being taken.
  StepRequest request_{};
  std::exception_ptr routineError_;
  bool badErrorWeight_ = false;
};

}  // namespace dae::daskr
