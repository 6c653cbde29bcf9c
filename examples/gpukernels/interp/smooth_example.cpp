// Smooths a vector with two taps, and reads the result off between its samples.

#include <iostream>

#include "gpukernels/convolutions/vector.hpp"
#include "gpukernels/interp/interp1d.hpp"
#include "platform/device/buffer.hpp"

// Runs a convolution and an interpolation back to back on the device, with one upload before them
// and one double copied back after them. The smoothed vector never visits the host, so the
// convolution has to be issued first. Failures end the program with status 1 and no message.
int main() {
  using namespace gpuruntime;
  double const inputs[] = {0, 4, 8, 0, /* taps */ 0.5, 0.5, /* query */ 2.5};
  // The seven inputs share one buffer: samples at offset 0, taps at 4 and the query at 6. The
  // pointers passed below depend on this layout.
  auto const in = device::allocate<double>(7), smooth = device::allocate<double>(4),
             out = device::allocate<double>(1);
  if (!in || !smooth || !out) return 1;
  cudaMemcpy(in.get(), inputs, sizeof inputs, cudaMemcpyHostToDevice);

  ConvolutionVector::Invoker<double, mpl_::int_<2>>()(nullptr, smooth.get(), in.get(), in.get() + 4,
                                                      {0, 4, 4, 0, 0, 0, true});
  Interp1d_ColonGrid::Invoker<double, double, double>()(nullptr, out.get(), interp::unitColonGrid,
                                                        smooth.get(), in.get() + 6, 4, 1, InterpType::Linear,
                                                        InterpType::Nearest, 0);

  double value = 0;
  cudaMemcpy(&value, out.get(), sizeof value, cudaMemcpyDeviceToHost);
  if (cudaGetLastError() != cudaSuccess) return 1;
  std::cout << "Smoothed, at position 2.5: " << value << '\n';
}
