/*
 * Makes device copies and launches fail on purpose and checks how interpolation and the grid
 * checks report it. A ScopedFailure is set up just before the call under test and holds for its
 * scope. Interpolation and the vector copy report by a printed notice, the grid checks by a
 * rejecting result, and both leave a device error that the tests read afterwards.
 */
#include "gpukernels/interp/grids.hpp"
#include "gpukernels/interp/interpnd.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using Array = test::DeviceArray<double>;
using device::cpu::Call;
using device::cpu::ScopedFailure;

// What the call prints. It must launch nothing, and leave an error for the caller.
template <class Body>
std::string noticeOf(Body call) {
  size_t const launches = callCount(Call::Launch);
  testing::internal::CaptureStdout();
  call();
  std::string notice = testing::internal::GetCapturedStdout();
  EXPECT_EQ(callCount(Call::Launch), launches);
  // Reading the error also resets it, so an error left by one case cannot satisfy the next.
  EXPECT_NE(cudaGetLastError(), cudaSuccess);
  return notice;
}

TEST(Interpolation, PrintsANoticeIfExtentsCannotBeCopied) {
  size_t const sizes[] = {2, 2, 2, 2, 2, 2};
  // Null device pointers will do, because the calls give up before a launch could read through
  // them.
  double const* arrays[6] = {};
  constexpr auto linear = InterpType::Linear;
  // With four dimensions one copy gets through and the second fails, hence the notice about
  // valueSz and not querySz. The nine allowed copies keep the injected failure out of the way of
  // six dimensions.
  struct Case {
    bool compact;
    size_t ndims, copiesBeforeFailure;  // six dimensions fail by themselves
    std::string start;
  } const cases[] = {{true, 3, 0, "Interp3d compact query kernel failed to copy valueSz"},
                     {false, 3, 0, "Interp3d Noncompact query kernel failed to copy valueSz"},
                     {true, 6, 9, "Interpnd compact query kernel failed to copy querySz"},
                     {true, 4, 1, "Interpnd compact query kernel failed to copy valueSz"},
                     {false, 6, 9, "Interpnd Noncompact query kernel failed to copy valueSz"}};
  for (Case const& c : cases) {
    ScopedFailure const failure(Call::Copy, c.copiesBeforeFailure);
    auto const call = [&] {
      if (c.compact) {
        Interpnd_CompactQuery::Invoker<double, double>()(nullptr, nullptr, arrays, nullptr, arrays, nullptr,
                                                         sizes, c.ndims, sizes, c.ndims, 0, linear, linear,
                                                         c.ndims);
      } else {
        Interpnd_NonCompactQuery_ColonGrid::Invoker<double, double>()(
            nullptr, nullptr, nullptr, arrays, sizes, c.ndims, 1, 0, linear, linear, c.ndims);
      }
    };
    EXPECT_EQ(noticeOf(call), c.start + " to constant memory\n");
  }
  EXPECT_EQ(noticeOf([&] { CopyToVector::Invoker<double>()(nullptr, nullptr, nullptr, 0, sizes, 6, 64); }),
            "Failed to copy to constant memory\n");
  // The verification prints nothing; its false result and the pending error are the only signs.
  EXPECT_EQ(noticeOf([&] {
              EXPECT_FALSE(VerifyNDCartesianGrid::Invoker<double>()(nullptr, nullptr, nullptr, 0, sizes, 6));
            }),
            "");
}

TEST(GridChecks, RejectAGridThatTheyCouldNotCheck) {
  // The grid is valid along dimension 1 and the vector increases, so a rejection can only stem
  // from the injected failure.
  Array const coordinates{1, 1, 2, 2}, vector{1, 2};
  size_t const sizes[] = {2, 2, 1, 1};
  for (auto const& [call, skipped] : {std::pair{Call::Copy, 0}, {Call::Launch, 0}, {Call::Copy, 1}}) {
    for (size_t const n : {2, 3, 4}) {
      ScopedFailure const failure(call, skipped);
      EXPECT_FALSE(
          VerifyNDCartesianGrid::Invoker<double>()(nullptr, coordinates.data(), vector.data(), 1, sizes, n));
      EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
    }
    ScopedFailure const failure(call, skipped);
    // Both flags are raised, so a caller that looks at just one of them still rejects the grid.
    EXPECT_EQ(CheckInfNaNAndStrictlyIncreasing::Invoker<double>()(nullptr, vector.data(), 2),
              std::pair(true, true));
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
}

TEST(GridChecks, AcceptAnEmptyGridWithoutALaunch) {
  // A launch would fail and turn the results below into rejections, so acceptance shows that none
  // was tried.
  ScopedFailure const failure(Call::Launch);
  size_t const sizes[] = {2, 0, 1, 1};
  for (size_t const n : {2, 3, 4}) {
    EXPECT_TRUE(VerifyNDCartesianGrid::Invoker<double>()(nullptr, nullptr, nullptr, 0, sizes, n));
  }
  EXPECT_EQ(CheckInfNaNAndStrictlyIncreasing::Invoker<double>()(nullptr, nullptr, 0),
            std::pair(false, false));
}

}  // namespace
}  // namespace gpuruntime
