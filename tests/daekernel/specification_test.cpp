/*
 * Puts the ways of specifying a mass matrix or a Jacobian through the same two calls. First
 * allocate() replaces whatever the matrix held by one of the right layout, then update() has the
 * given function fill it and hands back that function's code. The helpers play the part of such
 * functions and return 7, so a 7 from update() shows that the code was passed through. A last test
 * multiplies a sparse matrix that has empty columns.
 */
#include <gmock/gmock.h>

#include "platform/daekernel/solver/equations.hpp"

namespace {

using namespace dae::kernel::util;
using dae::kernel::solver::linearly_implicit::Equations;
using testing::ElementsAre;
using Mass = dae::kernel::solver::linearly_implicit::MassMatrixSpecification;

// The number of values shows the layout too: a sparse 2 by 2 identity stores two, a dense 2 by 2
// matrix four.
std::vector<double> stored(Matrix& matrix) {
  auto const values = storedValues(matrix);
  return {values.begin(), values.end()};
}

// Keeps the length it is given, so the number of values checked later is the one allocate()
// provided.
int fill(Vector& values, double value) {
  values = ublas::scalar_vector<double>(values.size(), value);
  return 7;
}

// A function that supplies the whole matrix gets an empty one and sets the size itself, here 1 by
// 1 whatever the number of equations.
int build(Matrix& matrix, double value) {
  EXPECT_TRUE(hasShape(matrix, 0, 0));
  matrix = DenseMatrix(1, 1, value);
  return 7;
}

TEST(MassMatrix, EveryKindAllocatesAndUpdates) {
  using enum Mass::Dependence;
  using enum Mass::Form;
  struct Case {
    Mass specification;
    Mass::Type type;
    std::vector<double> values;
  };
  // Update runs with time 3 and state (5, 5), so a function of time alone stores 3 and one of time
  // and state 3 * 5 = 15. The identity pattern keeps two stored values; a pattern without entries
  // gives a full matrix with four.
  Case const cases[] = {
      {Mass(sparseIdentity(2)), {kNone, kConstant}, {1, 1}},
      {Mass::fromDataTFun(fill, sparseIdentity(2)), {kTime, kValues}, {3, 3}},
      {Mass::fromDataTFun(fill, SparseMatrix(2, 2)), {kTime, kValues}, {3, 3, 3, 3}},
      {Mass::fromDataTXFun([](Vector& v, double t, Vector const& x) { return fill(v, t * x[0]); }),
       {kTimeAndState, kValues},
       {15, 15, 15, 15}},
      {Mass::fromMatrixTFun(build), {kTime, kMatrix}, {3}},
      {Mass::fromMatrixTXFun([](Matrix& m, double t, Vector const& x) { return build(m, t * x[0]); }),
       {kTimeAndState, kMatrix},
       {15}},
  };
  for (Case const& c : cases) {
    // The copy does the updating, but the evaluations are read from the original, so the two must
    // share one counter.
    Mass const copy = c.specification;
    // Starts with a wrong size, so an allocate() that left the matrix alone would show in the
    // stored values.
    Matrix matrix = DenseMatrix(9, 9, 0.0);
    copy.allocate(matrix, 2);
    // A constant matrix has no function to call and reports 0, though its update still counts as
    // one evaluation.
    EXPECT_EQ(copy.update(matrix, 3, Vector(2, 5.0)), c.type.form == kConstant ? 0 : 7);
    EXPECT_EQ(stored(matrix), c.values);
    EXPECT_EQ(copy.type().dependence, c.type.dependence);
    EXPECT_EQ(copy.type().form, c.type.form);
    EXPECT_EQ(c.specification.numEvaluations(), 1U);
  }
  EXPECT_EQ(cases[0].specification.pattern().nnz(), 2U);
  EXPECT_TRUE(cases[1].specification.getDataTFun());
  // The specification holds a function of another type, so asking for this one throws instead of
  // returning an empty function.
  EXPECT_THROW(cases[1].specification.getMatrixTFun(), boost::bad_get);
}

TEST(Jacobian, EveryKindAllocatesAndUpdates) {
  using Jacobian = Equations::Jacobian;
  // Here the state comes before the time, the reverse of the mass matrix functions; the product is
  // again 3 * 5 = 15.
  auto const values = [](Vector& v, Vector const& x, double t) { return fill(v, t * x[0]); };
  std::pair<Jacobian, std::vector<double>> const cases[] = {
      {Jacobian(DenseMatrix(1, 2, 4.0)), {4, 4}},
      {Jacobian::fromDataFun(values), {15, 15, 15, 15, 15, 15}},
      {Jacobian::fromDataFun(values, sparseIdentity(2)), {15, 15}},
      {Jacobian::fromDataFun(values, SparseMatrix(2, 3)), {}},  // unlike the mass matrix, it stays sparse
      {Jacobian::fromMatrixFun([](Matrix& m, Vector const& x, double t) { return build(m, t * x[0]); }),
       {15}},
  };
  for (auto const& [specification, expected] : cases) {
    Matrix matrix = DenseMatrix(9, 9, 0.0);
    // Two rows and three columns: without a pattern a data function fills six values, with the
    // identity pattern two.
    specification.allocate(matrix, 2, 3);
    EXPECT_EQ(specification.update(matrix, Vector(2, 5.0), 3), specification.type().constant ? 0 : 7);
    EXPECT_EQ(stored(matrix), expected);
    EXPECT_EQ(specification.numEvaluations(), 1U);
  }
}

TEST(SparseMatrix, MayHaveEmptyColumnsAnywhere) {
  // Only column 1 has an entry, so there is an empty column on either side of it. The product is
  // added to the sum, not stored over it: row 2 becomes 1 + 4 * 20 = 81 and the other rows keep
  // their 1.
  SparseMatrix matrix(3, 3);
  matrix(2, 1) = 4;
  std::vector<double> sum{1, 1, 1};
  double const x[] = {10, 20, 30};
  addProduct(sum.data(), matrix, x);
  EXPECT_THAT(sum, ElementsAre(1, 1, 81));
}

}  // namespace
