// Totals sales by shop and month, and picks one month's column out of the table.

#include <array>
#include <iostream>
#include <stdexcept>

#include "gpukernels/elmath/accumarray.hpp"
#include "gpukernels/indexing/subsref.hpp"
#include "platform/device/buffer.hpp"

namespace {

using namespace gpuruntime;

void check(cudaError_t error) {
  if (error != cudaSuccess) throw std::runtime_error(cudaGetErrorString(error));
}

// Without values the new buffer is filled with zero bytes, which read as 0 for int and double.
// Otherwise count elements are copied from host memory.
template <class T>
device::Buffer<T> onDevice(size_t count, T const* values = nullptr) {
  auto buffer = device::allocate<T>(count);
  // The allocation's own failure has to be fetched from cudaGetLastError before the buffer is
  // written to.
  check(cudaGetLastError());
  check(values ? cudaMemcpy(buffer.get(), values, count * sizeof(T), cudaMemcpyHostToDevice)
               : cudaMemset(buffer.get(), 0, count * sizeof(T)));
  return buffer;
}

constexpr size_t numShops = 3, numMonths = 2;

device::Buffer<double> totalsByShopAndMonth() {
  constexpr size_t n = 5;
  // The subscripts are stored by column: five shops, then five months. The first sale is therefore
  // shop 3, month 2, for 10.
  int const shopsThenMonths[2 * n] = {3, 1, 3, 2, 1, 2, 2, 2, 1, 2};
  double const amounts[n] = {10, 20, 30, 40, 5};
  auto const subscripts = onDevice(2 * n, shopsThenMonths);
  auto const values = onDevice(n, amounts);

  size_t const sizes[] = {numShops, numMonths}, dimensions[] = {0, 1};
  auto const indices = onDevice<int>(n);
  // Each pair becomes one position in the 3 by 2 table, counted down the columns, so shop 3 in
  // month 2 is the last of six cells. The conversion reports through a flag, which is tested
  // before the indices are used.
  Sub2IndCastInt::Invoker<int>()(nullptr, indices.get(), subscripts.get(), sizes, dimensions, n, 2, 2);
  if (Sub2IndCastInt().getErrorFlag(nullptr) != 1000)
    throw std::runtime_error("The subscripts were not converted.");
  AccumArrayVectorSortHelper::Invoker<double>()(nullptr, indices.get(), values.get(), n);

  size_t const workSize = getNumElementsWorkingMemoryNeededForAccumarray(n);
  auto const workIndices = onDevice<int>(workSize);
  auto const workValues = onDevice<double>(workSize);
  // The table starts as zeros, since pairs such as shop 1 in month 1 have no sale to fill them. In
  // the second month shop 1 gets 20 + 5 = 25, shop 2 nothing and shop 3 10 + 30 = 40.
  auto totals = onDevice<double>(numShops * numMonths);
  AccumArray::Invoker<double>()(nullptr, totals.get(), indices.get(), values.get(), workIndices.get(),
                                workValues.get(), 0, n, AccumArrayFunction::Sum, AccumArrayMode::AllPasses);
  return totals;
}

}  // namespace

int main() try {
  auto const totals = totalsByShopAndMonth();
  auto const column = onDevice<double>(numShops);
  Subsref3D<RangeSubs, RangeSubs, NoSubs>::Invoker<double>()(nullptr, 0, column.get(), totals.get(), numShops,
                                                             numShops, {1, 1},      // all shops
                                                             numMonths, 1, {2, 1},  // the second month
                                                             1, 1, nullptr);
  std::array<double, numShops> sales;
  cudaMemcpy(sales.data(), column.get(), sizeof sales, cudaMemcpyDeviceToHost);
  // The kernel calls return no status here, so this one check covers errors still pending from
  // them as well as from the copy.
  check(cudaGetLastError());

  std::cout << "Sales of each shop in the second month:";
  for (double const amount : sales) std::cout << ' ' << amount;
  std::cout << '\n';
} catch (std::exception const& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
