/*
 * Lets the integrator, which knows only plain arrays and function pointers, evaluate equations
 * that work on vectors and matrices. call_solver passes the object's own address through the
 * integrator, and the two static routines turn it back into the object to find the equations. They
 * evaluate into the mutable matrices that the constructor allocated, so even const calls change
 * the object, and two calls on one object must not overlap.
 */
#include "daesolver/daskr_wrapper.hpp"

#include <algorithm>
#include <stdexcept>

namespace dae::daskr {

using kernel::util::VectorView;

// The mass matrix is needed for every residual, the other two only for an analytic Jacobian, so
// they stay unallocated without one.
DaskrInternalSolve::DaskrInternalSolve(Equations const& equations)
    : equations_(equations), n_(*equations.count), hasJacobian_(equations.jacobian.has_value()) {
  equations_.massMatrix->allocate(mass_, n_);
  if (hasJacobian_) {
    equations_.jacobian->allocate(jacobian_, n_, n_);
    equations_.massJacobian->allocate(massJacobian_, n_, n_);
  }
}

Integer DaskrInternalSolve::iwork_size(Integer const* info) const {
  auto const n = static_cast<Integer>(n_);
  bool const listsConstraints = info[Info::kConstraints] == 1 || info[Info::kConstraints] == 3;
  // Finding initial values and excluding algebraic variables share one list of n marks, so having
  // both options on adds n once. With n = 3, constraints listed and both of these on, the length
  // is leastSize(3) + 6.
  bool const marksAlgebraic = info[Info::kFindInitialValues] == 1 || info[Info::kExcludeAlgebraic] == 1;
  return IntegerWork::leastSize(n) + (listsConstraints ? n : 0) + (marksAlgebraic ? n : 0);
}

Integer DaskrInternalSolve::rwork_size(Integer const* info) const {
  auto const n = static_cast<Integer>(n_);
  return RealWork::leastSize(n) + (info[Info::kExcludeAlgebraic] == 1 ? n : 0);
}

void DaskrInternalSolve::call_solver(Integer const* n, double* t, double* y, double* yp, double const* target,
                                     Integer* info, double const* relTol, double const* absTol, Integer* code,
                                     double* rwork, Integer const* rworkSize, Integer* iwork,
                                     Integer const* iworkSize) const {
  void* const self = const_cast<DaskrInternalSolve*>(this);  // the routines make it const again
  Integer const rootFunctionCount = 0;
  // Without a Jacobian function the pointer is null, and `info` must then leave the integrator to
  // approximate the matrix by differences. The root function may be null because the count is 0.
  ddaskr_(residual_function, n, t, y, yp, target, info, relTol, absTol, code, rwork, rworkSize, iwork,
          iworkSize, self, nullptr, hasJacobian_ ? jacobian_function : nullptr, nullptr, nullptr,
          &rootFunctionCount, nullptr);
}

void DaskrInternalSolve::residual_function(double const* t, double* y, double* yp, double const*,
                                           double* delta, Integer* ires, void* rpar, Integer*) {
  auto const& self = *static_cast<DaskrInternalSolve const*>(rpar);
  std::size_t const n = self.n_;
  VectorView state({y, n});
  VectorView rhs({delta, n});

  (*self.equations_.rhs)(rhs.vector(), *t, state.vector());
  // The right-hand side must have reached `delta` before the loop below subtracts from it.
  rhs.writeBack();

  self.equations_.massMatrix->update(self.mass_, *t, state.vector());
  if (!kernel::util::hasShape(self.mass_, n, n)) {
    throw std::invalid_argument("The mass matrix must have one row and one column for each equation.");
  }
  // Cleared on each call because addProduct adds to what is there. For one equation with f = 10, M
  // = 2 and y' = 3, delta becomes 10 - 6 = 4.
  self.massProduct_.assign(n, 0.0);
  kernel::util::addProduct(self.massProduct_.data(), self.mass_, yp);
  for (std::size_t i = 0; i < n; ++i) delta[i] -= self.massProduct_[i];
  *ires = 0;
}

void DaskrInternalSolve::jacobian_function(double const* t, double* y, double* yp, double* pd,
                                           double const* cj, void* rpar, Integer*) {
  auto const& self = *static_cast<DaskrInternalSolve const*>(rpar);
  std::size_t const n = self.n_;
  VectorView state({y, n});
  VectorView derivative({yp, n});

  self.equations_.jacobian->update(self.jacobian_, state.vector(), *t);
  self.equations_.massMatrix->update(self.mass_, *t, state.vector());
  self.equations_.massJacobian->update(self.massJacobian_, state.vector(), *t, derivative.vector());
  // All three shapes are checked before the first write, so `pd` is never left half built.
  for (auto const* const matrix : {&self.jacobian_, &self.mass_, &self.massJacobian_}) {
    if (!kernel::util::hasShape(*matrix, n, n)) return;
  }

  std::fill_n(pd, n * n, 0.0);
  kernel::util::addMultiple(pd, 1, self.jacobian_);
  // The integrator wants dG/dy + cj dG/dy', and G contains -M y', hence the minus sign. For one
  // equation with J = 5, M = 2, J2 = 1 and cj = 10, the entry is 5 - 20 - 1 = -16.
  kernel::util::addMultiple(pd, -*cj, self.mass_);
  kernel::util::addMultiple(pd, -1, self.massJacobian_);
}

}  // namespace dae::daskr
