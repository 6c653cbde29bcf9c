#include "gpukernels/indexing/ismember.hpp"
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

}  // namespace
}  // namespace gpuruntime
