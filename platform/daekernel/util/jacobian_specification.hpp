// Descriptions of a derivative by the state x. See matrix_specification.hpp for how they are used.

#pragma once

#include <boost/function.hpp>
#include <boost/variant/apply_visitor.hpp>
#include <boost/variant/static_visitor.hpp>
#include <utility>

#include "platform/daekernel/util/matrix_specification.hpp"

namespace dae::kernel::util {

// The functions take their output, x, and then the Arguments.
template <class... Arguments>
class VX_EXPORT JacobianSpecification : public MatrixSpecification {
 public:
  using DataFun = boost::function<int(Vector& values, Vector const& x, Arguments...)>;
  using MatrixFun = boost::function<int(Matrix& matrix, Vector const& x, Arguments...)>;

  struct Type {
    bool constant;
    bool values;  // the structure is known beforehand
  };
  struct TypeVisitor : boost::static_visitor<Type> {
    Type operator()(Matrix const&) const { return {true, true}; }
    Type operator()(DataFun const&) const { return {false, true}; }
    Type operator()(MatrixFun const&) const { return {false, false}; }
  };

  explicit JacobianSpecification(Matrix const& constant)
      : JacobianSpecification(constant, patternOf(constant)) {}

  // The matrix is dense if the pattern has neither rows nor columns.
  static JacobianSpecification fromDataFun(DataFun const& function, SparseMatrix const& pattern = {}) {
    return {function, pattern};
  }
  static JacobianSpecification fromMatrixFun(MatrixFun const& function) { return {function, {}}; }

  Type type() const { return boost::apply_visitor(TypeVisitor(), specification_); }

  void allocate(Matrix& target, std::size_t rows, std::size_t columns) const {
    if (type().constant) {
      target = boost::get<Matrix>(specification_);
    } else if (!type().values) {
      target = DenseMatrix();
    } else if (pattern().size1() > 0 || pattern().size2() > 0) {
      target = pattern();
    } else {
      target = DenseMatrix(rows, columns, 0.0);
    }
  }

  // Returns the function's result. A constant is already in place, and gives 0.
  int update(Matrix& target, Vector const& x, Arguments... arguments) const {
    countEvaluation();
    if (auto const* f = boost::get<DataFun>(&specification_)) return fillValues(target, *f, x, arguments...);
    if (auto const* f = boost::get<MatrixFun>(&specification_)) return (*f)(target, x, arguments...);
    return 0;
  }

 private:
  template <class Kind>
  JacobianSpecification(Kind const& kind, SparseMatrix const& pattern)
      : MatrixSpecification(pattern), specification_(kind) {}

  boost::variant<Matrix, DataFun, MatrixFun> specification_;
};

// The derivative of f(t, x).
template <class Time>
using JacobianSpecification1 = JacobianSpecification<Time>;

// The derivative of M(t, x) * p for a given p.
template <class Time, class Factor>
using JacobianSpecification2 = JacobianSpecification<Time, Factor>;

}  // namespace dae::kernel::util
