// Device arrays and devices for tests and benchmarks, which must link `device`. In the build for GPUs, a test
// program that includes this is skipped where there is none.

#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <stdexcept>
#include <vector>

#include "platform/device/buffer.hpp"
#ifndef VX_CUDA
#include "platform/device/cpu/control.hpp"
#endif

namespace test {

template <class T>
concept TwoComponents = std::is_trivial_v<T> && requires(T z) {
  requires sizeof z == sizeof z.x + sizeof z.y;
};

inline void check(cudaError_t error) {
  if (error != cudaSuccess) throw std::runtime_error(cudaGetErrorString(error));
}

// On the host a logical element is a byte, so that a test can give and see any value of it.
template <class T>
using HostVector = std::vector<std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>>;

template <class T>
class DeviceArray {
 public:
  static constexpr int unwrittenByte = 0xA5;

  explicit DeviceArray(std::size_t size) : size_(size), memory_(device::allocate<T>(size)) {
    if (!memory_) throw std::bad_alloc();
    check(cudaMemset(data(), unwrittenByte, size * sizeof(T)));
  }
  explicit DeviceArray(HostVector<T> const& values) : DeviceArray(values.size()) {
    check(cudaMemcpy(data(), values.data(), size_ * sizeof(T), cudaMemcpyHostToDevice));
  }
  DeviceArray(std::initializer_list<typename HostVector<T>::value_type> values)
      : DeviceArray(HostVector<T>(values)) {}

  T* data() const { return memory_.get(); }
  std::size_t size() const { return size_; }

  // Waits for the device. Throws, and clears the error state, if anything has failed.
  HostVector<T> read() const {
    HostVector<T> values(size_);
    check(cudaGetLastError());
    check(cudaMemcpy(values.data(), data(), size_ * sizeof(T), cudaMemcpyDeviceToHost));
    return values;
  }

 private:
  std::size_t size_;
  device::Buffer<T> memory_;
};

#ifndef VX_CUDA

// Grids of at most 3 by 2 by 2 blocks, so that small inputs are folded or take steps.
inline device::cpu::Limits smallGrid() {
  device::cpu::Limits limits{.acceptsAnyGridHeight = true};
  limits.properties.maxGridSize[0] = 3;
  limits.properties.maxGridSize[1] = limits.properties.maxGridSize[2] = 2;
  return limits;
}

// Calls body(), and again in strict mode.
template <class Body>
void inBothModes(Body body) {
  body();
  SCOPED_TRACE("in strict mode");
  device::cpu::ScopedStrictMode const strict;
  body();
}

#else

struct GpuRequired : testing::Environment {
  void SetUp() override {
    int count = 0;
    if (cudaGetDeviceCount(&count) != cudaSuccess || count == 0) GTEST_SKIP() << "There is no GPU.";
  }
};
inline testing::Environment* const gpuRequired = testing::AddGlobalTestEnvironment(new GpuRequired);

#endif

// Calls body(), and on the CPU device again with small grids.
template <class Body>
void onEveryGrid(Body body) {
  body();
#ifndef VX_CUDA
  SCOPED_TRACE("on small grids");
  device::cpu::ScopedDevice const small(smallGrid());
  body();
#endif
}

}  // namespace test

template <test::TwoComponents T>
bool operator==(T const& a, T const& b) {
  return a.x == b.x && a.y == b.y;
}

template <test::TwoComponents T>
std::ostream& operator<<(std::ostream& out, T const& z) {
  return out << '(' << testing::PrintToString(+z.x) << ", " << testing::PrintToString(+z.y) << ')';
}
