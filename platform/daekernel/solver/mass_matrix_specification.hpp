// The description of the mass matrix M(t, x). See util/matrix_specification.hpp for how it is used.

#pragma once

#include <boost/function.hpp>
#include <boost/variant/static_visitor.hpp>

#include "platform/daekernel/util/matrix_specification.hpp"

namespace dae::kernel::solver::linearly_implicit {

// Describes M(t, x) by one of five alternatives: a matrix, or a function of t or of t and x that
// fills in either the stored values or the whole matrix. The static makers and the public
// constructor choose the alternative, type() reads it back as a dependence and a form, and the
// getters hand out the function itself. For numbers, allocate prepares a target and update then
// fills it, relying on the structure that allocate left there.
class VX_EXPORT MassMatrixSpecification : public util::MatrixSpecification {
 public:
  using DataTFun = boost::function<int(util::Vector& values, double t)>;
  using DataTXFun = boost::function<int(util::Vector& values, double t, util::Vector const& x)>;
  using MatrixTFun = boost::function<int(util::Matrix& matrix, double t)>;
  using MatrixTXFun = boost::function<int(util::Matrix& matrix, double t, util::Vector const& x)>;

  enum class Dependence { kNone, kTime, kTimeAndState };
  // With kValues the structure is fixed beforehand by the pattern, and with kMatrix it is known
  // only once the function has run.
  enum class Form { kConstant, kValues, kMatrix };
  struct Type {
    Dependence dependence;
    Form form;
  };
  // Derives the type from the held alternative, so the two cannot disagree. A new alternative in
  // the variant needs an overload here.
  struct TypeVisitor : boost::static_visitor<Type> {
    Type operator()(util::Matrix const&) const { return {Dependence::kNone, Form::kConstant}; }
    Type operator()(DataTFun const&) const { return {Dependence::kTime, Form::kValues}; }
    Type operator()(DataTXFun const&) const { return {Dependence::kTimeAndState, Form::kValues}; }
    Type operator()(MatrixTFun const&) const { return {Dependence::kTime, Form::kMatrix}; }
    Type operator()(MatrixTXFun const&) const { return {Dependence::kTimeAndState, Form::kMatrix}; }
  };

  explicit MassMatrixSpecification(util::Matrix const& constant);

  // The matrix is dense if the pattern stores no entries.
  static MassMatrixSpecification fromDataTFun(DataTFun const& function,
                                              util::SparseMatrix const& pattern = {});
  static MassMatrixSpecification fromDataTXFun(DataTXFun const& function,
                                               util::SparseMatrix const& pattern = {});
  // Takes no pattern, since the structure comes from the function with each matrix.
  static MassMatrixSpecification fromMatrixTFun(MatrixTFun const& function);
  static MassMatrixSpecification fromMatrixTXFun(MatrixTXFun const& function);

  Type type() const;

  // Each throws boost::bad_get if the description is of another kind.
  DataTFun getDataTFun() const { return boost::get<DataTFun>(specification_); }
  DataTXFun getDataTXFun() const { return boost::get<DataTXFun>(specification_); }
  MatrixTFun getMatrixTFun() const { return boost::get<MatrixTFun>(specification_); }
  MatrixTXFun getMatrixTXFun() const { return boost::get<MatrixTXFun>(specification_); }

  // Must come before the first update of a target. The size n matters only for a values function
  // without pattern entries; otherwise it is ignored.
  void allocate(util::Matrix& target, std::size_t n) const;

  // Returns the function's result, or 0 for a constant.
  int update(util::Matrix& target, double t, util::Vector const& x) const;

 private:
  // Kind must be one of the variant's types. Being private, this leaves outsiders only the ways
  // above to pair a function with a pattern.
  template <class Kind>
  MassMatrixSpecification(Kind const& kind, util::SparseMatrix const& pattern)
      : MatrixSpecification(pattern), specification_(kind) {}

  // The function types differ in their first parameter or in taking x, which is what lets the
  // visitor tell them apart.
  boost::variant<util::Matrix, DataTFun, DataTXFun, MatrixTFun, MatrixTXFun> specification_;
};

}  // namespace dae::kernel::solver::linearly_implicit
