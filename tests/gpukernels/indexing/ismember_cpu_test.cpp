#include "gpukernels/indexing/ismember.hpp"

#include <functional>

#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using device::cpu::Call;
using device::cpu::ScopedFailure;

// With a null query and result, on which a search would crash.
TEST(IsMember, DoesNotSearchWithoutItsTemporaries) {
  test::DeviceArray<double2> const set(3);
  auto const search = [&] { doIsMember(nullptr, nullptr, 1, set.data(), 3, nullptr, nullptr, false); };
  for (size_t const skipped : {0, 1}) {
    ScopedFailure const failure(Call::Allocation, skipped);
    EXPECT_THROW(search(), std::bad_alloc);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
  ScopedFailure const failure(Call::Launch);
  search();
  EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
}

// Queries of one byte, enough of them to be answered from a table of each value's search.
TEST(IsMember, DoesNotSearchBytesWithoutTheirTable) {
  test::DeviceArray<double> const set(3);
  std::function<void()> const searches[] = {
      [&] { IsMember1Arg::Invoker<unsigned char>()(nullptr, 5000, set.data(), 3, nullptr); },
      [&] {
        IsMember2Arg::Invoker<bool>()(nullptr, nullptr, 5000, set.data(), 3, nullptr, nullptr, nullptr);
      }};
  for (auto const& search : searches) {
    ScopedFailure const failure(Call::Allocation);
    EXPECT_THROW(search(), std::bad_alloc);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
}

// A set of a few entries is read to the host before any query is answered; with a null query and result.
TEST(IsMember, AnswersNothingUnlessAShortSetIsRead) {
  test::DeviceArray<double> const set{1, 2, 3};
  test::DeviceArray<double2> const complexSet(3);
  std::function<void()> const searches[] = {
      [&] { IsMember1Arg::Invoker<int>()(nullptr, 5000, set.data(), 3, nullptr); },
      [&] {
        IsMember2Arg::Invoker<float>()(nullptr, nullptr, 5, set.data(), 3, set.data(), nullptr, nullptr);
      },
      [&] { doIsMember(nullptr, nullptr, 5, complexSet.data(), 3, nullptr, nullptr, true); }};
  for (auto const& search : searches) {
    ScopedFailure const failure(Call::Copy);
    search();
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
  }
}

}  // namespace
}  // namespace gpuruntime
