// The solver "DASKR": backward differentiation of variable order for stiff and differential-algebraic systems
// M(t, y) y' = f(t, y).
//
// A new, copied or restarted solver must be reset before it steps or interpolates. Failures are the
// identifiers of Dae:DASKR and Dae:Solver, thrown as fl::except::Exception; arguments of the wrong size or
// without a needed member throw std::invalid_argument. Solvers made from the same Equations share its
// evaluation counters, and together belong to one thread at a time.

#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "daesolver/daskr_wrapper.hpp"
#include "platform/daekernel/solver/solver.hpp"

namespace dae::daskr {

class VX_EXPORT DASKR : public kernel::solver::Solver {
 public:
  using Vector = kernel::util::Vector;
  using Options = std::vector<Integer>;  // its positions are those of Info

  static constexpr char NAME[] = "DASKR";
  static double const DEFAULT_ATOL;
  static double const DEFAULT_RTOL;
  static double const INVALID_TIME;
  static double const INVALID_STEPSIZE;  // no maximum, or an initial step of the integrator's choice
  static double const DOUBLE_EPS;

  // The equations need a count and a right-hand side, and by the first reset an absolute-tolerance function.
  explicit DASKR(Equations const& equations);
  // The options, which start from create_info(), hold until the first restart.
  DASKR(Equations const& equations, Options const& info);
  // Takes over the equations and the options, but neither the parameters nor the solution.
  DASKR(DASKR const& other);
  DASKR& operator=(DASKR const&) = delete;
  ~DASKR() override;

  static Options create_info(Equations const& equations);
  // Completes the equations: M is the identity unless given, and independent of y unless said otherwise.
  static Equations equations_adaptor(Equations equations);
  static kernel::util::ObjectInfo const& staticInfo();

  kernel::util::ObjectInfo const& getInfo() const override { return staticInfo(); }
  boost::shared_ptr<Solver> clone() const override;
  void restart() override;
  void reset(kernel::solver::InitialConditions const& conditions) override;
  // After a failure the last step is empty, which counts as a backward one until the next reset.
  void step(double target) override;
  // Before the first step, every time has the initial values.
  void interpolate(double time, Vector& result, std::size_t order) const override;
  std::pair<double, double> timeRange() const override { return {stepStart.time, stepEnd.time}; }
  Vector const& state() const override { return stepEnd.y; }
  std::size_t numEquations() const override { return *equations_.count; }

  // Parameters take effect at the next step. Step sizes lose their sign. A NaN and a negative tolerance are
  // stored, and make that step fail.
  unsigned long maxOrder() const { return maxOrder_; }  // 0 until it is set
  void setMaxOrder(unsigned long order);
  double relTol() const;
  void setRelTol(double tolerance);
  double maxStepSize() const { return maxStepSize_; }
  void setMaxStepSize(double size);
  // Takes effect only at the first reset after construction or a restart.
  double initialStepSize() const { return initialStepSize_; }
  void setInitialStepSize(double size);

  Options const& options() const { return info_; }

  // Counted from the first step after a reset.
  unsigned long numJacobianUpdates() const { return iwork_[IntegerWork::kJacobianEvaluations]; }
  unsigned long numFailedErrorEstimates() const { return iwork_[IntegerWork::kErrorTestFailures]; }
  unsigned long numFailedNonlinearSolves() const { return iwork_[IntegerWork::kConvergenceFailures]; }
  // This solver has no report beyond the counts above.
  void stats() const {}

 private:
  using Record = kernel::solver::InitialConditions;

  // What the integrator is handed for interpolating, so that it leaves the solver's own arrays alone.
  struct InterpolationData {
    InterpolationData() = default;
    InterpolationData(std::size_t n, std::size_t rworkSize, std::size_t iworkSize);

    Record point;
    Vector rwork;
    std::vector<Integer> iwork;
  };

  static Record blankRecord(std::size_t n);

  void initialize(Options const& info);
  void update_absTol();
  void adjust_info_in_step(double target);
  void adjust_info_in_reset();
  void adjust_info_in_restart();
  void set_interpolation_data();

  bool lastStepWentForward() const { return stepEnd.time > stepStart.time; }
  Record const& solutionAt(double time) const;
  Integer callIntegrator(Record& record, double target, Options& info, Vector& rwork,
                         std::vector<Integer>& iwork) const;

  Equations equations_;
  std::unique_ptr<DaskrWrapper> wrapper_;
  Record stepStart;
  Record stepEnd;
  Record work;  // the integrator's copy, so that a failure cannot spoil the other two
  Vector absTol_;
  Vector relTol_;
  Options info_;
  Vector rwork_;
  std::vector<Integer> iwork_;
  double maxStepSize_ = INVALID_STEPSIZE;
  double initialStepSize_ = INVALID_STEPSIZE;
  unsigned long maxOrder_ = 0;
  bool firstStepPending = true;
  bool resetRequired = true;
  mutable InterpolationData snapshot_;
};

}  // namespace dae::daskr
