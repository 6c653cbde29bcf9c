// Totals a week of rainfall on the device, finds the wet days, and ranks the days.

#include <iostream>
#include <vector>

#include "gpukernels/elmath/predicates.hpp"
#include "gpukernels/indexing/find.hpp"
#include "gpukernels/reductions/scans.hpp"
#include "gpukernels/reductions/sum_product.hpp"
#include "gpukernels/sorting/sort.hpp"
#include "platform/device/buffer.hpp"

namespace {

void check(cudaError_t error) {
  if (error != cudaSuccess) throw std::runtime_error(cudaGetErrorString(error));
}

device::Buffer<double> upload(std::vector<double> const& values) {
  auto buffer = device::allocate<double>(values.size());
  check(cudaGetLastError());
  check(cudaMemcpy(buffer.get(), values.data(), values.size() * sizeof(double), cudaMemcpyHostToDevice));
  return buffer;
}

// Kernel errors surface here, before the copy, because the kernel calls themselves return nothing
// to check. The values are returned as well as printed so that main can use a count from the
// device.
std::vector<double> show(char const* title, device::Buffer<double> const& buffer, std::size_t n) {
  std::vector<double> values(n);
  check(cudaGetLastError());
  check(cudaMemcpy(values.data(), buffer.get(), n * sizeof(double), cudaMemcpyDeviceToHost));
  std::cout << title << ':';
  for (double const value : values) std::cout << ' ' << value;
  std::cout << '\n';
  return values;
}

}  // namespace

int main() try {
  using namespace gpuruntime;
  constexpr size_t n = 7;
  auto const rain = upload({0, 4.5, 0, 12, 1.5, 0, 4.5}), days = upload({1, 2, 3, 4, 5, 6, 7});
  // The wet days get room for all seven entries, because their number is known only after the
  // scan.
  auto const total = upload({0}), counts = upload(std::vector<double>(n)),
             wetDays = upload(std::vector<double>(n));

  SumNative::Invoker<double>()(nullptr, total.get(), rain.get(), n, n, 1);
  show("Millimetres of rain", total, 1);

  // Days with rain become 1 and dry days 0, giving 0 1 0 1 1 0 1. The scan turns these into
  // running counts, 0 1 1 2 3 3 4, from which Find1D can place each wet day in the output.
  FlagNonZero::Invoker<double>()(nullptr, counts.get(), rain.get(), n);
  // This reuses total, so the rainfall sum of 22.5 must have been shown before this point.
  CumSum::Invoker<double>()(nullptr, total.get(), counts.get(), n, n, 1);
  auto const wet = static_cast<size_t>(show("Number of wet days", total, 1)[0]);
  Find1D::Invoker<double>()(nullptr, wetDays.get(), rain.get(), counts.get(), wet, n, FindFirst);
  show("Wet days", wetDays, wet);

  // Sorting comes last because it reorders rain itself, while the steps above rely on its order by
  // day. The day numbers travel with the amounts, so day 4, with 12, comes first.
  SortVector::Invoker<double>()(rain.get(), days.get(), n, false);
  show("Days from wettest to driest", days, n);
} catch (std::exception const& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
