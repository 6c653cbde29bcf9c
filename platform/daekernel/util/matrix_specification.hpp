// What all descriptions of a matrix have in common.
//
// A matrix is described as a constant, by a function that fills in the values of a fixed pattern, or by a
// function that builds all of it. Its user first has the description `allocate` a matrix, and then `update`
// it as often as needed. Copies of a description count their updates together, so they belong to one thread.

#pragma once

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/variant/get.hpp>
#include <cstdint>

#include "platform/daekernel/util/linear_algebra.hpp"

namespace dae::kernel::util {

class VX_EXPORT MatrixSpecification {
 public:
  // Where the values function's values lie.
  SparseMatrix const& pattern() const { return pattern_; }
  std::uint64_t numEvaluations() const { return *evaluations_; }

 protected:
  explicit MatrixSpecification(SparseMatrix const& pattern) : pattern_(pattern) {}

  static SparseMatrix patternOf(Matrix const& constant) {
    auto const* const sparse = boost::get<SparseMatrix>(&constant);
    return sparse ? *sparse : SparseMatrix();
  }

  // Calls a values function on the entries that `target` stores.
  template <class Function, class... Arguments>
  static int fillValues(Matrix& target, Function const& function, Arguments const&... arguments) {
    VectorView values(storedValues(target));
    int const result = function(values.vector(), arguments...);
    values.writeBack();
    return result;
  }

  void countEvaluation() const { ++*evaluations_; }

 private:
  SparseMatrix pattern_;
  boost::shared_ptr<std::uint64_t> evaluations_ = boost::make_shared<std::uint64_t>(0);
};

}  // namespace dae::kernel::util
