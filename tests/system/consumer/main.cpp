/*
 * Takes a step out of JSON, fills the edges 0, 0.5 and 1 on the device and prints the bin of 0.75
 * among them, which is 2.
 */
#include <iostream>

#include "gpukernels/build/colon.hpp"
#include "json/parser.hpp"
#include "platform/device/buffer.hpp"
#include "platform/runtime/bundle.hpp"

int main() {
  double const step = json::cast<double>(json::parse_text(R"({"step": 0.5})")["step"]);

  double edges[3];
  auto const onDevice = device::allocate<double>(3);
  gpuruntime::Colon::Invoker<double>()(nullptr, 3, onDevice.get(), 0, step, 1);
  // The bundle is given host arrays.
  cudaMemcpy(edges, onDevice.get(), sizeof edges, cudaMemcpyDeviceToHost);

  runtime::Bundle discretize("discretizeext");
  auto const bin = discretize({matrix::scalar(0.75), matrix::row<double>(edges)});
  std::cout << "bin " << qxGetScalar(bin.get()) << '\n';
}
