// Construction, parameters and class information.

#include "daesolver/daskr.hpp"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <stdexcept>

#include "foundation/errors/exception.hpp"
#include "platform/catalogs/daemsgs/daskr.hpp"

namespace dae::daskr {
namespace {

using fl::except::Exception;
using kernel::util::ObjectInfo;

// Ties each key to member functions of DASKR, so a parameter set by its key passes the same checks
// as a direct call.
ObjectInfo describeClass() {
  using kernel::solver::Parameters;
  using kernel::solver::Statistics;
  using Real = kernel::util::ObjectParameter<DASKR, double>;
  using Whole = kernel::util::ObjectParameter<DASKR, unsigned long>;
  using Count = kernel::util::ObjectStatistic<DASKR, unsigned long>;

  ObjectInfo info;
  info.addParameter(std::make_unique<Real>(Parameters::relTolKey_s, &DASKR::setRelTol, &DASKR::relTol));
  info.addParameter(
      std::make_unique<Real>(Parameters::maxStepSizeKey_s, &DASKR::setMaxStepSize, &DASKR::maxStepSize));
  info.addParameter(
      std::make_unique<Whole>(Parameters::maxOrderKey_s, &DASKR::setMaxOrder, &DASKR::maxOrder));
  info.addStatistic(std::make_unique<Count>(Statistics::jacobianEvals_s, &DASKR::numJacobianUpdates));
  info.addStatistic(std::make_unique<Count>(Statistics::failedSteps_s, &DASKR::numFailedErrorEstimates));
  return info;
}

}  // namespace

double const DASKR::DEFAULT_ATOL = 1e-6;
double const DASKR::DEFAULT_RTOL = 1e-3;
// Lies before every finite time, so it can mark a record that holds no solution yet, as in
// blankRecord.
double const DASKR::INVALID_TIME = -std::numeric_limits<double>::infinity();
double const DASKR::INVALID_STEPSIZE = std::numeric_limits<double>::infinity();
double const DASKR::DOUBLE_EPS = std::numeric_limits<double>::epsilon();

// The options may be made from the equations as given, because equations_adaptor neither adds nor
// removes a Jacobian.
DASKR::DASKR(Equations const& equations) : DASKR(equations, create_info(equations)) {}

// The adaptor runs first and makes sure there is a count, which initialize reads without a check.
DASKR::DASKR(Equations const& equations, Options const& info) : equations_(equations_adaptor(equations)) {
  initialize(info);
}

DASKR::DASKR(DASKR const& other) : Solver(), equations_(other.equations_) { initialize(other.info_); }

// Members are destroyed after this body, so iwork_ still has its contents when daskr_release gets
// it.
DASKR::~DASKR() { daskr_release(iwork_.data()); }

boost::shared_ptr<kernel::solver::Solver> DASKR::clone() const { return boost::make_shared<DASKR>(*this); }

DASKR::Options DASKR::create_info(Equations const& equations) {
  // Entries not set below stay 0.
  Options info(Info::kSize, 0);
  info[Info::kPerComponent] = 1;
  info[Info::kSingleStep] = 1;
  info[Info::kStopTime] = 1;
  info[Info::kJacobian] = equations.jacobian.has_value();
  return info;
}

// Takes the equations by value, so filling the gaps leaves the caller's object alone. Afterwards
// there is always a mass matrix, and a mass Jacobian exactly when there is a Jacobian.
Equations DASKR::equations_adaptor(Equations equations) {
  if (!equations.count) throw std::invalid_argument("The equations have no count.");
  if (!equations.rhs) throw std::invalid_argument("The equations have no right-hand side.");

  std::size_t const n = *equations.count;
  if (!equations.massMatrix) equations.massMatrix.emplace(kernel::util::sparseIdentity(n));
  if (!equations.jacobian) {
    equations.massJacobian.reset();
  } else if (!equations.massJacobian) {
    equations.massJacobian.emplace(kernel::util::SparseMatrix(n, n));
  }
  return equations;
}

ObjectInfo const& DASKR::staticInfo() {
  // Built at the first call, and only once even if several threads arrive together.
  static ObjectInfo const info = describeClass();
  return info;
}

DASKR::Record DASKR::blankRecord(std::size_t n) { return {INVALID_TIME, Vector(n, 0.0), Vector(n, 0.0)}; }

DASKR::InterpolationData::InterpolationData(std::size_t n, std::size_t rworkSize, std::size_t iworkSize)
    : point(blankRecord(n)), rwork(rworkSize, 0.0), iwork(iworkSize) {}

void DASKR::initialize(Options const& info) {
  // Both checks come before any member is changed. The Jacobian entry must be exactly 1 with a
  // Jacobian and 0 without one.
  if (info.size() != Info::kSize) throw std::invalid_argument("The option vector must have 20 entries.");
  if (info[Info::kJacobian] != Integer{equations_.jacobian.has_value()}) {
    throw std::invalid_argument(
        "The option vector and the equations disagree on whether there is a Jacobian.");
  }

  std::size_t const n = *equations_.count;
  // Comes before the work arrays, since the wrapper computes their sizes from the options.
  wrapper_ = std::make_unique<DaskrInternalSolve>(equations_);
  stepStart = stepEnd = work = blankRecord(n);
  // The tolerances are vectors with one entry per equation, in line with the kPerComponent option
  // that create_info sets.
  absTol_ = Vector(n, DEFAULT_ATOL);
  relTol_ = Vector(n, DEFAULT_RTOL);
  info_ = info;
  rwork_ = Vector(wrapper_->rwork_size(info_.data()), 0.0);
  iwork_.assign(wrapper_->iwork_size(info_.data()), 0);
  // Must follow the sizing of rwork_ and iwork_, so that the snapshot's arrays have the same
  // lengths.
  snapshot_ = InterpolationData(n, rwork_.size(), iwork_.size());
}

void DASKR::setMaxOrder(unsigned long order) {
  // The order is unsigned, so 0 is the only value below the range. A refused order leaves the
  // previous one in place.
  if (order < 1 || order > kHighestOrder) throw Exception(Dae::DASKR::InvalidMaxOrder());
  maxOrder_ = order;
}

// setRelTol gives all entries one value, so the first speaks for them all.
double DASKR::relTol() const { return relTol_.empty() ? DEFAULT_RTOL : relTol_[0]; }

void DASKR::setRelTol(double tolerance) {
  // The limit is about 2.2e-14: 1e-14 is refused and 1e-13 accepted.
  if (std::abs(tolerance) < 100 * DOUBLE_EPS) throw Exception(Dae::DASKR::RelTolTooSmall());
  std::ranges::fill(relTol_.data(), tolerance);
}

void DASKR::setMaxStepSize(double size) {
  if (size == 0) throw Exception(Dae::DASKR::InvalidMaxStepSize());
  // Only the magnitude is kept, so -0.5 and 0.5 set the same limit.
  maxStepSize_ = std::abs(size);
}

void DASKR::setInitialStepSize(double size) {
  // Zero is refused before anything is stored; as with the maximum, the sign is dropped.
  if (size == 0) throw Exception(Dae::DASKR::InvalidInitialStepSize());
  initialStepSize_ = std::abs(size);
}

}  // namespace dae::daskr
