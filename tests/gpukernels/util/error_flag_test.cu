#include "gpukernels/util/error_flag.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "tests/support/device.hpp"
#ifndef VX_CUDA
#include "tests/support/errors.hpp"
#endif

namespace gpuruntime {
namespace {

using namespace gpucommon::PtxError;

struct ReportTwice {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, size_t bad) {
    if (!it.isInside() || it.index < bad) return;
    recordError(NaNToLogical);
    recordError(IndexOutOfRange);
  }
};

void run(size_t n, size_t bad) {
  runChecked(nullptr, [&] { return elementwise::launchWithDeviceFunctor<ReportTwice>(nullptr, n, bad); });
}

TEST(ErrorFlag, KeepsTheFirstErrorOfEachRun) {
  run(5000, 100);
  EXPECT_EQ(readErrorFlag(nullptr), 1039);
  EXPECT_EQ(readErrorFlag(nullptr), 1039);
  run(0, 0);
  EXPECT_EQ(readErrorFlag(nullptr), 1000);
  run(5000, 5000);
  EXPECT_EQ(readErrorFlag(nullptr), 1000);
}

#ifndef VX_CUDA

using namespace device::cpu;

TEST(ErrorFlag, BelongsToOneDevice) {
  run(1, 0);
  {
    ScopedDevice const other;
    EXPECT_EQ(readErrorFlag(nullptr), 0);
    ScopedFailure const failure(Call::Launch);
    run(1, 1);
    EXPECT_EQ(readErrorFlag(nullptr), 1055);
  }
  EXPECT_EQ(readErrorFlag(nullptr), 1039);
}

TEST(ErrorFlag, IsUnavailableFromAFailedRunToTheNextGoodOne) {
  for (Call const call : {Call::Copy, Call::Launch, Call::AttributeQuery, Call::DeviceQuery}) {
    ScopedFailure const failure(call);
    bool const raised = test::errorOf([] { run(1, 1); }).id != "no error";
    EXPECT_EQ(raised, call == Call::AttributeQuery || call == Call::DeviceQuery);
    EXPECT_EQ(readErrorFlag(nullptr), 1055);
    EXPECT_EQ(readErrorFlag(nullptr), 1055);
    EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
    run(0, 0);
    EXPECT_EQ(readErrorFlag(nullptr), 1000);
  }
}

TEST(ErrorFlag, IsUnavailableWhileItCannotBeRead) {
  run(1, 0);
  for (Call const call : {Call::Copy, Call::Synchronization}) {
    ScopedFailure const failure(call);
    EXPECT_EQ(readErrorFlag(nullptr), 1055);
    EXPECT_EQ(readErrorFlag(nullptr), 1039);
  }
}

#endif

}  // namespace
}  // namespace gpuruntime
