// Rolls dice on the device, transposes the matrix of results, and converts it to another type.

#include <array>
#include <iostream>

#include "gpukernels/build/random.hpp"
#include "gpukernels/elmath/cast.hpp"
#include "gpukernels/elmath/transpose.hpp"
#include "platform/device/buffer.hpp"

namespace {

constexpr std::size_t rows = 2, columns = 3, size = rows * columns;

// Elements lie column by column, so a row starts at its own number and advances by the height:
// with height 2, row 0 reads elements 0, 2 and 4. The size is the same for both shapes, so the
// height alone tells a matrix from its transpose.
template <class T>
void print(char const* title, T const* matrix, std::size_t height) {
  std::array<T, size> values{};
  cudaMemcpy(values.data(), matrix, sizeof values, cudaMemcpyDeviceToHost);
  std::cout << title << '\n';
  for (std::size_t row = 0; row < height; ++row) {
    for (std::size_t i = row; i < size; i += height) std::cout << ' ' << values[i];
    std::cout << '\n';
  }
}

}  // namespace

int main() {
  using namespace gpuruntime;
  auto const dice = device::allocate<double>(size);
  auto const counts = device::allocate<int>(size);
  if (dice && counts) {
    unsigned state[7] = {2024};  // the key; the counter and the position start at 0
    RandI<gpucommon::rand::Philox4x32Generator>::Invoker<double>()(nullptr, dice.get(), state, 1, 6, size);
    print("Six dice:", dice.get(), rows);

    // Source and destination are the same buffer, and rows and columns give the shape before the
    // call. The cast must come afterwards to pick up the transposed order, which print then reads
    // with a height of 3.
    Transpose::Invoker<double>()(nullptr, dice.get(), dice.get(), rows, columns);
    CastToReal::Invoker<int, double>()(nullptr, size, counts.get(), dice.get());
    print("Transposed, as integers:", counts.get(), columns);
  }
  if (cudaError_t const error = cudaGetLastError()) {
    std::cerr << cudaGetErrorString(error) << '\n';
    return 1;
  }
}
