/*
 * Gives the rest of the kernel one way to handle dense and sparse matrices, and lets functions
 * that expect a Vector write into a plain array. The products and sums visit only stored entries,
 * through a forEachEntry overload for each kind of matrix. Dense storage runs column by column
 * throughout, both in the matrices and in the arrays that addMultiple fills.
 */
#include "platform/daekernel/util/linear_algebra.hpp"

#include <algorithm>
#include <boost/variant/apply_visitor.hpp>
#include <boost/variant/get.hpp>
#include <stdexcept>

namespace dae::kernel::util {
namespace {

// Both call visit(row, column, value) for each stored entry.
template <class Visit>
void forEachEntry(DenseMatrix const& matrix, Visit visit) {
  std::size_t const rows = matrix.size1();
  double const* values = matrix.data().begin();
  for (std::size_t column = 0; column < matrix.size2(); ++column, values += rows) {
    for (std::size_t row = 0; row < rows; ++row) visit(row, column, values[row]);
  }
}

template <class Visit>
void forEachEntry(SparseMatrix const& matrix, Visit visit) {
  // uBLAS keeps the column starts only as far as the last column that has an entry.
  auto const& starts = matrix.index1_data();
  // There is one more start than columns reached: with entries in columns 0 and 1 of 4, filled1()
  // is 3 and the loop stops after column 1. Without entries it is 1, and nothing is visited.
  for (std::size_t column = 0; column + 1 < matrix.filled1(); ++column) {
    for (std::size_t k = starts[column]; k < starts[column + 1]; ++k) {
      visit(matrix.index2_data()[k], column, matrix.value_data()[k]);
    }
  }
}

}  // namespace

VectorView::VectorView(std::span<double> array) : array_(array) {
  // The only way to alias: a vector that is constructed from an adaptor copies it.
  vector_.data().resize(array.size(), array.data());
}

// To be called after the function has run, since until then the results may not be in the array.
void VectorView::writeBack() {
  if (vector_.size() != array_.size()) {
    throw std::invalid_argument("A function of the equations changed the length of its output.");
  }
  // Equal pointers mean that the function wrote straight into the array. They differ if it left
  // the vector with other storage, and then the values must be copied.
  if (vector_.data().begin() != array_.data()) std::ranges::copy(vector_.data(), array_.begin());
}

std::span<double> storedValues(Matrix& matrix) {
  if (auto* const dense = boost::get<DenseMatrix>(&matrix))
    return {dense->data().begin(), dense->data().size()};
  auto& sparse = boost::get<SparseMatrix>(matrix);
  // Bounded by nnz() because uBLAS may reserve more room than there are entries. Changing the
  // matrix's structure can invalidate the span.
  return {sparse.value_data().begin(), sparse.nnz()};
}

bool hasShape(Matrix const& matrix, std::size_t rows, std::size_t columns) {
  return boost::apply_visitor([=](auto const& m) { return m.size1() == rows && m.size2() == columns; },
                              matrix);
}

SparseMatrix sparseIdentity(std::size_t n) {
  SparseMatrix identity(n, n, n);
  // push_back accepts entries only in storage order, which the rising diagonal satisfies.
  for (std::size_t i = 0; i < n; ++i) identity.push_back(i, i, 1.0);
  return identity;
}

// Adds to what sum already holds: for the diagonal (2, 3), x = (1, 4) and sum = (10, 10), it
// leaves (12, 22). The two arrays must not overlap, as x is still read while sum changes.
void addProduct(double* sum, Matrix const& matrix, double const* x) {
  auto const add = [=](std::size_t row, std::size_t column, double value) { sum[row] += value * x[column]; };
  boost::apply_visitor([&](auto const& m) { forEachEntry(m, add); }, matrix);
}

// Here sum is a full matrix stored by columns, with the same shape as the other. With 3 rows, the
// entry at row 1, column 2 goes to sum[7].
void addMultiple(double* sum, double factor, Matrix const& matrix) {
  std::size_t const rows = boost::apply_visitor([](auto const& m) { return m.size1(); }, matrix);
  auto const add = [=](std::size_t row, std::size_t column, double value) {
    sum[column * rows + row] += factor * value;
  };
  boost::apply_visitor([&](auto const& m) { forEachEntry(m, add); }, matrix);
}

}  // namespace dae::kernel::util
