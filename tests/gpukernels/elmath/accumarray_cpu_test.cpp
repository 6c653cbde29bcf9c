// The launches of an accumulation, and what it does when the device fails.

#include <numeric>

#include "tests/gpukernels/elmath/accumarray_check.hpp"
#include "tests/support/errors.hpp"

namespace gpuruntime {
namespace {

using namespace device::cpu;

// Makes the bare call, without the guard checks of Accumulation::run, so that the tests see just
// its launches, allocations and errors.
void sum(test::Accumulation<float> const& a, AccumArrayMode mode = AccumArrayMode::AllPasses) {
  AccumArray::Invoker<float>()(nullptr, a.out.data(), a.subs.data(), a.vals.data(), a.workSubs.data(),
                               a.workVals.data(), 0, a.n, AccumArrayFunction::Sum, mode);
}

// All n pairs fall into the single cell, so the sum is n.
test::Accumulation<float> ones(size_t n) { return {std::vector<int>(n, 1), std::vector<float>(n, 1), 1}; }

TEST(AccumArray, LaunchesOnceForEachPassAndAllocatesNothing) {
  struct {
    // The counts fit passes that leave two pairs for each block of up to 8192. One million pairs
    // need 123 blocks and leave 246, which a second pass finishes. 4097 blocks leave 8194, still
    // too many for one block, so a second pass leaves 4 for a third. The last block has a thread
    // for each pair, up to 256.
    size_t n, passes, lastBlockSize;
  } const cases[] = {{5, 1, 5}, {8192, 1, 256}, {8193, 2, 4}, {1000000, 2, 246}, {4097 * 8192, 3, 4}};
  for (auto const [n, passes, lastBlockSize] : cases) {
    auto const accumulation = ones(n);
    // Read after the arrays exist, because building them allocates too.
    size_t const launches = callCount(Call::Launch), allocations = callCount(Call::Allocation);
    sum(accumulation);
    EXPECT_EQ(callCount(Call::Launch), launches + passes);
    EXPECT_EQ(callCount(Call::Allocation), allocations);
    EXPECT_EQ(lastGeometry(), (device::Geometry{{1}, {lastBlockSize}}));
    EXPECT_EQ(accumulation.out.read()[0], static_cast<float>(n));
  }
}

TEST(AccumArray, StopsAtAFailedPass) {
  auto const expectOneLaunch = [](test::Accumulation<float> const& accumulation, AccumArrayMode mode) {
    size_t const launches = callCount(Call::Launch);
    // The failed launch is counted as well, so one more launch means that no later pass was tried.
    ScopedFailure const failure(Call::Launch);
    sum(accumulation, mode);
    EXPECT_EQ(callCount(Call::Launch), launches + 1);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
    EXPECT_EQ(accumulation.out.read()[0], 0);
  };
  expectOneLaunch(ones(8193), AccumArrayMode::AllPasses);
  // The input arrays are empty although n is 100000000, which works only because the first pass is
  // skipped and the next launch fails. That first pass would leave 12208 * 2 = 24416 pairs, so
  // more than one pass is still due.
  expectOneLaunch({{}, {}, 1, 100000000}, AccumArrayMode::SkipFirstPass);
}

TEST(AccumArray, RaisesWithoutADeviceEvenForNoPairs) {
  auto const empty = ones(0);
  std::function<void()> const calls[] = {[&] { sum(empty); }, [&] { empty.workSize(); }};
  for (auto const& call : calls) {
    // Set anew for each call, so that the sum and the size query each meet a failing device.
    ScopedFailure const failure(Call::DeviceQuery);
    EXPECT_ERROR_ID(call(), "parallel:gpu:device:UnknownCUDAError");
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
}

TEST(Sub2IndCastInt, DoesNotPassAConversionThatNeverRan) {
  ScopedDevice const fresh;
  // Before any conversion the flag reads 0, which differs from the 1000 of success.
  EXPECT_EQ(Sub2IndCastInt().getErrorFlag(nullptr), 0);
  std::vector<size_t> sizes(33, 2), dimensions(33);
  std::iota(dimensions.begin(), dimensions.end(), 0);
  test::DeviceArray<int> const subscripts(std::vector<int>(33, 1)), index(1);
  auto const flagAfter = [&](size_t rank) {
    Sub2IndCastInt::Invoker<int>()(nullptr, index.data(), subscripts.data(), sizes.data(), dimensions.data(),
                                   1, rank, rank);
    return Sub2IndCastInt().getErrorFlag(nullptr);
  };

  // The copies are those of the two tables and of the flag.
  std::pair<Call, size_t> const failures[] = {
      {Call::Copy, 0}, {Call::Copy, 1}, {Call::Copy, 2}, {Call::Launch, 0}};
  for (auto const& [call, skipped] : failures) {
    // Leaves a 1000 behind before each failure. A conversion that fails without replacing it would
    // pass for a success.
    EXPECT_EQ(flagAfter(2), 1000);
    ScopedFailure const failure(call, skipped);
    EXPECT_EQ(flagAfter(2), 1055);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
  // The limit is 32 dimensions. The 33rd is refused with an invalid value error, without any
  // simulated failure.
  EXPECT_EQ(flagAfter(32), 1000);
  EXPECT_EQ(flagAfter(33), 1055);
  EXPECT_EQ(cudaGetLastError(), cudaErrorInvalidValue);
}

}  // namespace
}  // namespace gpuruntime
