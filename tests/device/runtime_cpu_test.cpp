/*
 * Checks how the CPU device answers calls that it must refuse, and that copies, symbols and
 * arithmetic give exact results. Most refusals go through expectRefused, which looks at the
 * returned status and at the last error kept for the calling thread. A small kernel copies a
 * device symbol into an array, and serves both to read that symbol on the current device and as
 * the launch to be refused.
 */
#include <thread>

#include "platform/device/arithmetic.hpp"
#include "platform/device/launch.hpp"
#include "tests/support/device.hpp"

namespace {

using namespace device::cpu;

VX_CONSTANT_SYMBOL int table[3] = {1, 2, 3};

struct CopyTable {
  static void run(device::BlockContext const& context, int* out) {
    device::ThreadBlock(context).threads(3, [&](unsigned t) { out[t] = table[t]; });
  }
};

// The null pointers passed by the tests that expect a refusal do no harm only because the launch
// fails before the kernel runs.
cudaError_t copyTable(int* out, device::Geometry const& geometry = {{1}, {3}},
                      cudaStream_t stream = nullptr) {
  return device::launch({device::entryOf<CopyTable, int*>(), {&out}}, {geometry, {}}, stream);
}

std::vector<int> tableOnDevice() {
  test::DeviceArray<int> const out(3);
  copyTable(out.data());
  return out.read();
}

// The error is reported at once and not again by the next synchronization, which in turn must not
// clear it. It belongs to this thread alone: a new one sees success. Reading it with
// cudaGetLastError resets it, so the second read gives success.
void expectRefused(cudaError_t status, cudaError_t expected) {
  EXPECT_EQ(status, expected);
  EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
  std::thread([] { EXPECT_EQ(cudaPeekAtLastError(), cudaSuccess); }).join();
  EXPECT_EQ(cudaGetLastError(), expected);
  EXPECT_EQ(cudaGetLastError(), cudaSuccess);
}

TEST(CpuDevice, RefusesBadLaunches) {
  // Each entry breaks a limit in one place: a zero count, too many blocks along one axis, or too
  // many threads. 16 * 17 = 272 threads are too many although neither factor is.
  device::Geometry const bad[] = {{{0}, {1}},   {{1, 1, 0}, {1}}, {{1, 65536}, {1}}, {{1ull << 32}, {1}},
                                  {{1}, {257}}, {{1}, {16, 17}},  {{1}, {1, 1, 65}}, {{1}, {0}}};
  for (auto const& geometry : bad) expectRefused(copyTable(nullptr, geometry), cudaErrorInvalidConfiguration);

  cudaStream_t stream = nullptr;
  ASSERT_EQ(cudaStreamCreate(&stream), cudaSuccess);
  EXPECT_EQ(cudaStreamSynchronize(stream), cudaSuccess);
  EXPECT_EQ(cudaStreamDestroy(stream), cudaSuccess);
  // The handle is stale here, while the geometry is valid, so the stream alone causes the refusal.
  expectRefused(copyTable(nullptr, {{1}, {1}}, stream), cudaErrorInvalidResourceHandle);
  expectRefused(cudaSetDevice(-1), cudaErrorInvalidDevice);
}

TEST(CpuDevice, RefusesBadCopiesAndAllocations) {
  test::DeviceArray<int> const array(4);
  int host[5] = {};
  // The array has 16 bytes; starting one int in, the copy would end at byte 20.
  expectRefused(cudaMemcpy(array.data() + 1, host, 16, cudaMemcpyHostToDevice), cudaErrorInvalidValue);
  expectRefused(cudaMemcpy(array.data(), host, 4, cudaMemcpyDeviceToDevice), cudaErrorInvalidValue);
  expectRefused(cudaMemcpyToSymbol(table, host, 16), cudaErrorInvalidValue);
  // Eight bytes from offset 8 end at 16, past the 12 bytes of the table.
  expectRefused(cudaMemcpyFromSymbol(host, table, 8, 8), cudaErrorInvalidValue);
  expectRefused(cudaMemcpyToSymbol(table, host, 4, 0, cudaMemcpyDeviceToDevice), cudaErrorInvalidValue);
  expectRefused(cudaFree(host), cudaErrorInvalidValue);
  // 2^61 doubles are 2^64 bytes, which wraps to 0 in a 64-bit size. The request has to fail
  // instead of passing as an empty one.
  EXPECT_FALSE(device::allocate<double>(std::size_t{1} << 61));
  EXPECT_EQ(cudaGetLastError(), cudaErrorMemoryAllocation);
}

TEST(CpuDevice, CopiesLargeArraysWhole) {
  std::vector<int> values(1'300'001);
  // Each element holds its own index, so a piece that is lost or misplaced would show.
  for (int i = 0; int& value : values) value = i++;
  EXPECT_TRUE(test::DeviceArray<int>(values).read() == values);
}

TEST(CpuDevice, KeepsSymbolsForEachDevice) {
  ScopedDevice const first;
  int const nine = 9;
  // The offset is in bytes: it skips the first entry and replaces the second.
  ASSERT_EQ(cudaMemcpyToSymbol(table, &nine, sizeof nine, sizeof(int)), cudaSuccess);
  {
    ScopedDevice const second;
    // The second device still has the initial values. Once it goes out of scope the first is
    // current again, with its 9.
    EXPECT_EQ(tableOnDevice(), (std::vector{1, 2, 3}));
  }
  EXPECT_EQ(tableOnDevice(), (std::vector{1, 9, 3}));
}

#ifdef __SANITIZE_ADDRESS__
TEST(CpuDeviceDeathTest, HidesItsMemoryFromTheHost) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::DeviceArray<int> const array{1, 2};
  // Were the read allowed, the process would exit with 1 - 1 = 0, which does not count as a death.
  EXPECT_DEATH(std::exit(array.data()[0] - 1), "use-after-poison");
}
#endif

TEST(Arithmetic, IsDefinedEverywhere) {
  using namespace device;
  EXPECT_EQ(wrappingAdd(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(wrappingSubtract(LLONG_MIN, 1ll), LLONG_MAX);
  // Both operands promote to int, where 65535 * 65535 would overflow. Modulo 2^16 the product is
  // 1.
  EXPECT_EQ(wrappingMultiply<unsigned short>(65535, 65535), 1);
  // Division truncates towards zero. A zero divisor gives the limit on the side of the dividend's
  // sign, or 0 for 0 / 0, and INT_MIN / -1 wraps to INT_MIN.
  EXPECT_EQ(
      (std::vector{quotient(-7, 2), quotient(5, 0), quotient(-5, 0), quotient(0, 0), quotient(INT_MIN, -1)}),
      (std::vector{-3, INT_MAX, INT_MIN, 0, INT_MIN}));
}

TEST(Arithmetic, InvertsErfc) {
  // Dividing by x makes the error relative; an absolute bound would accept nearly anything at
  // 1e-300.
  for (double const x : {1e-300, 1e-9, 0.3, 1.0, 1.999}) EXPECT_NEAR(std::erfc(erfcinv(x)) / x, 1, 1e-12);
  EXPECT_EQ(erfcinv(0), INFINITY);
  EXPECT_EQ(erfcinvf(2), -INFINITY);
  EXPECT_TRUE(std::isnan(erfcinv(-1)));
}

}  // namespace
