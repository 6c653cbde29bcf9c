// What the layout operations and the conversions ask of the device, and what they do when it refuses.

#include <numeric>

#include "gpukernels/elmath/cast.hpp"
#include "gpukernels/elmath/permute.hpp"
#include "gpukernels/elmath/repmat.hpp"
#include "gpukernels/elmath/transpose.hpp"
#include "gpukernels/util/error_codes.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using device::cpu::Call;
using device::cpu::ScopedFailure;
using test::DeviceArray;

// With null arrays, on which a launch would crash.
void reverseDimensions(size_t rank) {
  std::vector<size_t> extents(rank, 2), order(rank);
  // Filling from the back gives {2, 1} for rank 2; dimensions are counted from 1.
  std::iota(order.rbegin(), order.rend(), 1);
  Permute::Invoker<int>()(nullptr, nullptr, rank, extents.data(), nullptr, rank, extents.data(), rank,
                          order.data());
}

// Each of the four table copies fails in turn, and the null arrays would expose a launch that
// followed. Rank 70 must be refused as an invalid value without any forced failure.
TEST(Permute, LaunchesNothingUnlessAllTablesAreCopied) {
  for (size_t table = 0; table < 4; ++table) {
    ScopedFailure const failure(Call::Copy, table);
    reverseDimensions(2);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
  reverseDimensions(70);
  EXPECT_EQ(cudaGetLastError(), cudaErrorInvalidValue);
}

TEST(Transpose, NeedsATemporaryOnlyInPlaceAndNotSquare) {
  DeviceArray<int> const matrix{1, 2, 3, 4, 5, 6}, other(6);
  size_t const allocations = callCount(Call::Allocation);
  Transpose::Invoker<int>()(nullptr, other.data(), matrix.data(), 2, 3);
  // A square matrix can be transposed in place by swaps, so this call must allocate nothing
  // either.
  Transpose::Invoker<int>()(nullptr, other.data(), other.data(), 2, 2);
  EXPECT_EQ(callCount(Call::Allocation), allocations);

  // If the temporary cannot be allocated or filled, the matrix must keep its contents.
  for (Call const call : {Call::Allocation, Call::Copy}) {
    ScopedFailure const failure(call);
    Transpose::Invoker<int>()(nullptr, matrix.data(), matrix.data(), 2, 3);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
    EXPECT_TRUE(test::allIdentical(matrix.read(), {1, 2, 3, 4, 5, 6}));
  }
}

// Every call asks for zero copies, so an early return ahead of the device query would miss the
// exception. The device error must remain readable after the throw.
TEST(Repmat, ReportsAnUnusableDeviceEvenForNoCopies) {
  auto const expectRaise = [](auto invoker, auto... counts) {
    ScopedFailure const failure(Call::DeviceQuery);
    EXPECT_ANY_THROW(invoker(nullptr, nullptr, nullptr, counts...));
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  };
  expectRaise(RepmatMatrixRows::Invoker<int>(), 2, 2, 0);
  expectRaise(RepmatRowVector::Invoker<int>(), 2, 0, 2);
  expectRaise(RepmatColumnVector::Invoker<int>(), 2, 0);
}

TEST(Cast, ToTheSameTypeIsACopyEvenOfNothing) {
  DeviceArray<int> const in(3), out(3);
  size_t const copies = callCount(Call::Copy), launches = callCount(Call::Launch);
  // Each size, zero included, must cause exactly one copy, which gives the two expected below.
  for (size_t const n : {0, 3}) CastToReal::Invoker<int, int>()(nullptr, n, out.data(), in.data());
  EXPECT_EQ(callCount(Call::Copy), copies + 2);
  EXPECT_EQ(callCount(Call::Launch), launches);
}

// The copy that prepares the flag comes before the launch. If it fails, the null arrays must never
// be reached, and the flag reads as unavailable rather than as no error.
TEST(CastToBool, LaunchesNothingUnlessTheFlagIsArmed) {
  ScopedFailure const failure(Call::Copy);
  CastToBool::Invoker<double>()(nullptr, 1, nullptr, nullptr);
  EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  EXPECT_EQ(CastToBool().getErrorFlag(nullptr), gpucommon::PtxError::FlagUnavailable);
}

}  // namespace
}  // namespace gpuruntime
