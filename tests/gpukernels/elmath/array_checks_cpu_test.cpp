/*
 * Makes single device calls fail and expects each check to give the answer that promises least: no
 * special shape, but a possible NaN.
 */
#include "gpukernels/elmath/matrix_checks.hpp"
#include "gpukernels/elmath/vector_checks.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using device::cpu::Call;

TEST(ArrayChecks, AnswerCautiouslyIfTheyCannotBeCarriedOut) {
  test::DeviceArray<double> const one{1};
  using Failure = std::pair<Call, size_t>;
  // The number picks which call of that kind fails, counted from zero. The array holds just 1, so
  // each expected answer is the opposite of the true one.
  for (Failure const& when :
       {Failure{Call::Copy, 0}, {Call::Launch, 0}, {Call::Copy, 1}, {Call::Synchronization, 0}}) {
    auto const answerOnFailure = [&](auto check) {
      device::cpu::ScopedFailure const failure(when.first, when.second);
      bool const answer = check();
      EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
      return answer;
    };
    EXPECT_FALSE(answerOnFailure([&] { return IsDiag::Invoker<double>()(nullptr, one.data(), 1, 1); }));
    EXPECT_FALSE(answerOnFailure(
        [&] { return IsSymmetric::Invoker<double>()(nullptr, one.data(), 1, 1, false, false); }));
    if (when.first == Call::Synchronization) continue;
    EXPECT_TRUE(answerOnFailure([&] { return CheckNaN::Invoker<double>()(nullptr, one.data(), 1); }));
  }
}

}  // namespace
}  // namespace gpuruntime
