/*
 * Holds a mass matrix as a constant or as one of four functions, and turns whichever it is into
 * numbers. A caller first has allocate give the target its storage, then calls update for each new
 * time and state. Both go by the alternative held in specification_, so the caller needs no cases
 * of its own.
 */
#include "platform/daekernel/solver/mass_matrix_specification.hpp"

#include <boost/variant/apply_visitor.hpp>

namespace dae::kernel::solver::linearly_implicit {

using util::Matrix;
using util::SparseMatrix;

MassMatrixSpecification::MassMatrixSpecification(Matrix const& constant)
    : MassMatrixSpecification(constant, patternOf(constant)) {}

MassMatrixSpecification MassMatrixSpecification::fromDataTFun(DataTFun const& function,
                                                              SparseMatrix const& pattern) {
  return {function, pattern};
}

MassMatrixSpecification MassMatrixSpecification::fromDataTXFun(DataTXFun const& function,
                                                               SparseMatrix const& pattern) {
  return {function, pattern};
}

MassMatrixSpecification MassMatrixSpecification::fromMatrixTFun(MatrixTFun const& function) {
  return {function, {}};
}

MassMatrixSpecification MassMatrixSpecification::fromMatrixTXFun(MatrixTXFun const& function) {
  return {function, {}};
}

MassMatrixSpecification::Type MassMatrixSpecification::type() const {
  return boost::apply_visitor(TypeVisitor(), specification_);
}

void MassMatrixSpecification::allocate(Matrix& target, std::size_t n) const {
  Form const form = type().form;
  if (form == Form::kConstant) {
    target = boost::get<Matrix>(specification_);
  } else if (form == Form::kMatrix) {
    // Left empty, because the function is handed the whole matrix and so settles its shape and
    // structure itself.
    target = util::DenseMatrix();
  } else if (pattern().nnz() > 0) {
    target = pattern();
  } else {
    // Only the entry count decides: a 3 by 3 pattern without entries also ends here, as nine
    // zeros.
    target = util::DenseMatrix(n, n, 0.0);
  }
}

int MassMatrixSpecification::update(Matrix& target, double t, util::Vector const& x) const {
  countEvaluation();
  // The pointer form of get gives null for another alternative instead of throwing, so the tests
  // can run in turn.
  if (auto const* f = boost::get<DataTFun>(&specification_)) return fillValues(target, *f, t);
  if (auto const* f = boost::get<DataTXFun>(&specification_)) return fillValues(target, *f, t, x);
  if (auto const* f = boost::get<MatrixTFun>(&specification_)) return (*f)(target, t);
  if (auto const* f = boost::get<MatrixTXFun>(&specification_)) return (*f)(target, t, x);
  // Only the constant is left by now, so this get cannot throw. Copying it again restores a target
  // that has been overwritten since allocate.
  target = boost::get<Matrix>(specification_);
  return 0;
}

}  // namespace dae::kernel::solver::linearly_implicit
