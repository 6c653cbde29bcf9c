// The vectors and matrices in which solvers and equations exchange numbers, and the few operations on them
// that must not care whether a matrix is dense or sparse. Both kinds are stored column by column.

#pragma once

#include <boost/numeric/ublas/matrix.hpp>
#include <boost/numeric/ublas/matrix_sparse.hpp>
#include <boost/numeric/ublas/vector.hpp>
#include <boost/variant/variant.hpp>
#include <cstddef>
#include <span>

#include "platform/foundation/export.hpp"

namespace dae::kernel::util {

namespace ublas = boost::numeric::ublas;

using Vector = ublas::vector<double, ublas::array_adaptor<double>>;
using DenseMatrix = ublas::matrix<double, ublas::column_major>;
using SparseMatrix = ublas::compressed_matrix<double, ublas::column_major>;
using Matrix = boost::variant<DenseMatrix, SparseMatrix>;

// Presents somebody else's array as a Vector, without copying it.
class VX_EXPORT VectorView {
 public:
  explicit VectorView(std::span<double> array);
  VectorView(VectorView const&) = delete;
  VectorView& operator=(VectorView const&) = delete;

  Vector& vector() { return vector_; }

  // Assigning an expression to a uBLAS vector gives it new storage, so call this after anybody has written
  // to vector(). It brings the values home, or throws std::invalid_argument if their number has changed.
  void writeBack();

 private:
  std::span<double> array_;
  Vector vector_;
};

// All entries of a dense matrix, or the stored entries of a sparse one, in column order.
VX_EXPORT std::span<double> storedValues(Matrix& matrix);

VX_EXPORT bool hasShape(Matrix const& matrix, std::size_t rows, std::size_t columns);

VX_EXPORT SparseMatrix sparseIdentity(std::size_t n);

// sum += matrix * x. The arrays must fit the matrix.
VX_EXPORT void addProduct(double* sum, Matrix const& matrix, double const* x);

// sum += factor * matrix, where `sum` is a dense array of the matrix's shape.
VX_EXPORT void addMultiple(double* sum, double factor, Matrix const& matrix);

}  // namespace dae::kernel::util
