// Fills a device vector with a range, and reads it back.

#include <array>
#include <iostream>

#include "gpukernels/build/colon.hpp"
#include "platform/device/buffer.hpp"

// Has the device compute 0, 0.25, 0.5, 0.75 and 1, five values to match the size of the host
// array. A null buffer skips both the fill and the copy, and the single error check after the
// block covers allocation, kernel and copy together.
int main() {
  std::array<double, 5> values;
  auto const onDevice = device::allocate<double>(values.size());
  if (onDevice) {
    gpuruntime::Colon::Invoker<double>()(nullptr, values.size(), onDevice.get(), 0, 0.25, 1);
    cudaMemcpy(values.data(), onDevice.get(), sizeof values, cudaMemcpyDeviceToHost);
  }
  if (cudaError_t const error = cudaGetLastError()) {
    std::cerr << cudaGetErrorString(error) << '\n';
    return 1;
  }

  std::cout << "From 0 to 1 in steps of 0.25:";
  for (double const value : values) std::cout << ' ' << value;
  std::cout << '\n';
}
