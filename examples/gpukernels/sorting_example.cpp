// Ranks runners by their times, and looks up which of a few bib numbers finished.

#include <array>
#include <iostream>
#include <stdexcept>

#include "gpukernels/indexing/ismember.hpp"
#include "gpukernels/sorting/sort.hpp"
#include "platform/device/buffer.hpp"

namespace {

using namespace gpuruntime;

void check(cudaError_t error) {
  if (error != cudaSuccess) throw std::runtime_error(cudaGetErrorString(error));
}

template <class T, size_t n>
device::Buffer<T> onDevice(std::array<T, n> const& values) {
  auto buffer = device::allocate<T>(n);
  check(cudaGetLastError());
  check(cudaMemcpy(buffer.get(), values.data(), n * sizeof(T), cudaMemcpyHostToDevice));
  return buffer;
}

template <class T, size_t n>
std::array<T, n> onHost(device::Buffer<T> const& buffer) {
  std::array<T, n> values;
  check(cudaMemcpy(values.data(), buffer.get(), n * sizeof(T), cudaMemcpyDeviceToHost));
  return values;
}

}  // namespace

int main() try {
  // Minutes, and the bib of each runner; equal times keep the order in which they were entered.
  std::array<double, 6> const minutes = {41.5, 38.25, 44, 38.25, 52, 40};
  std::array<double, 6> const bibs = {7, 3, 12, 5, 9, 21};
  auto const times = onDevice(minutes);
  auto const ranked = onDevice(bibs);
  SortVector::Invoker<double>()(times.get(), ranked.get(), minutes.size(), true);

  std::cout << "Bibs from first to last:";
  for (double const bib : onHost<double, 6>(ranked)) std::cout << ' ' << bib;
  std::cout << '\n';

  // The set of finishers must be sorted: the bibs, sorted without indices.
  auto const finishers = onDevice(bibs);
  SortVector::Invoker<double>()(finishers.get(), nullptr, bibs.size(), true);
  std::array<double, 3> const asked = {5, 6, 21};
  auto const query = onDevice(asked);
  auto const finished = device::allocate<bool>(asked.size());
  check(cudaGetLastError());
  IsMember1Arg::Invoker<double>()(query.get(), asked.size(), finishers.get(), bibs.size(), finished.get());
  auto const answers = onHost<bool, 3>(finished);

  // The place of each: the bibs in finishing order, sorted together with their places, give it.
  std::array<double, 6> const places = {1, 2, 3, 4, 5, 6};
  auto const placed = onDevice(places);
  SortVector::Invoker<double>()(ranked.get(), placed.get(), bibs.size(), true);
  auto const placedAsked = device::allocate<double>(asked.size());
  check(cudaGetLastError());
  IsMember2Arg::Invoker<double>()(nullptr, query.get(), asked.size(), ranked.get(), bibs.size(), placed.get(),
                                  finished.get(), placedAsked.get());
  auto const where = onHost<double, 3>(placedAsked);
  check(cudaGetLastError());
  for (size_t i = 0; i < asked.size(); ++i) {
    std::cout << "Bib " << asked[i];
    if (answers[i])
      std::cout << " finished in place " << where[i] << '\n';
    else
      std::cout << " did not finish\n";
  }
} catch (std::exception const& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
