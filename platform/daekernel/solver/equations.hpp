// A linearly implicit system of differential-algebraic equations: M(t, y) y' = f(t, y).

#pragma once

#include <boost/function.hpp>
#include <boost/optional/optional.hpp>
#include <cstddef>

#include "platform/daekernel/solver/mass_matrix_specification.hpp"
#include "platform/daekernel/util/jacobian_specification.hpp"

namespace dae::kernel::solver::linearly_implicit {

// Each solver says which members it needs, and what it assumes for the others.
struct Equations {
  using Function = boost::function<void(util::Vector& result, double t, util::Vector const& y)>;
  using Jacobian = util::JacobianSpecification1<double>;
  using MassJacobian = util::JacobianSpecification2<double, util::Vector const&>;

  boost::optional<std::size_t> count;
  boost::optional<Function> rhs;     // f
  boost::optional<Function> absTol;  // is given the current tolerances; leaves `count` values, or one for all
  boost::optional<MassMatrixSpecification> massMatrix;
  boost::optional<Jacobian> jacobian;          // the derivative of f by y
  boost::optional<MassJacobian> massJacobian;  // the derivative of M p by y, for a given p
};

}  // namespace dae::kernel::solver::linearly_implicit
