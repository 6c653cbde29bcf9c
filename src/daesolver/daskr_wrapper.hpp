// Presents M(t, y) y' = f(t, y) to the integrator as G(t, y, y') = f(t, y) - M(t, y) y' = 0.

#pragma once

#include <vector>

#include "platform/daekernel/daskr/ddaskr.hpp"
#include "platform/daekernel/solver/equations.hpp"

namespace dae::daskr {

using kernel::solver::linearly_implicit::Equations;

// One way of calling the integrator.
class VX_EXPORT DaskrWrapper {
 public:
  virtual ~DaskrWrapper() = default;

  // The lengths of the work arrays for an option vector.
  virtual Integer iwork_size(Integer const* info) const = 0;
  virtual Integer rwork_size(Integer const* info) const = 0;

  // One call of ddaskr_, whose arguments these are.
  virtual void call_solver(Integer const* n, double* t, double* y, double* yp, double const* target,
                           Integer* info, double const* relTol, double const* absTol, Integer* code,
                           double* rwork, Integer const* rworkSize, Integer* iwork,
                           Integer const* iworkSize) const = 0;
};

// Leaves the linear systems to the integrator's own dense solver. The results of the equations' functions are
// ignored; their exceptions reach the caller.
class VX_EXPORT DaskrInternalSolve final : public DaskrWrapper {
 public:
  // The equations must be complete, as DASKR::equations_adaptor leaves them.
  explicit DaskrInternalSolve(Equations const& equations);

  Integer iwork_size(Integer const* info) const override;
  Integer rwork_size(Integer const* info) const override;
  void call_solver(Integer const* n, double* t, double* y, double* yp, double const* target, Integer* info,
                   double const* relTol, double const* absTol, Integer* code, double* rwork,
                   Integer const* rworkSize, Integer* iwork, Integer const* iworkSize) const override;

  // The integrator's routines; `rpar` is the address of this object.

  // delta = f - M y'. Throws std::invalid_argument unless M is n by n.
  static void residual_function(double const* t, double* y, double* yp, double const* cj, double* delta,
                                Integer* ires, void* rpar, Integer* ipar);
  // pd = J - cj M - J2, with J the derivative of f by y and J2 that of M y'. Leaves `pd` as it is unless all
  // three are n by n.
  static void jacobian_function(double const* t, double* y, double* yp, double* pd, double const* cj,
                                void* rpar, Integer* ipar);

 private:
  Equations equations_;
  std::size_t n_;
  bool hasJacobian_;

  // Storage that the routines keep from one call to the next.
  mutable kernel::util::Matrix mass_;
  mutable kernel::util::Matrix jacobian_;
  mutable kernel::util::Matrix massJacobian_;
  mutable std::vector<double> massProduct_;
};

}  // namespace dae::daskr
