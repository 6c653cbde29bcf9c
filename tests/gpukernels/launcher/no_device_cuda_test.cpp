/*
 * Hides every GPU from the CUDA runtime and checks that an operation reports the runtime's own
 * error text.
 */
#include <cstdlib>

#include "gpukernels/build/colon.hpp"
#include "tests/support/errors.hpp"

TEST(WithoutADevice, AnOperationRaisesTheRuntimesText) {
  // The runtime reads this variable when it initialises, so it must be set before the process
  // makes its first CUDA call.
  setenv("CUDA_VISIBLE_DEVICES", "", 1);
  int count = 0;
  cudaError_t const cause = cudaGetDeviceCount(&count);
  ASSERT_NE(cause, cudaSuccess);

  test::Message const error =
      test::errorOf([] { gpuruntime::Colon::Invoker<double>()(nullptr, 3, nullptr, 1, 1, 3); });
  EXPECT_EQ(error.id, "parallel:gpu:device:UnknownCUDAError");
  EXPECT_EQ(error.arguments, std::vector<std::string>{cudaGetErrorString(cause)});
}
