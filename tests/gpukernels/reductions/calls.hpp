// Reductions and scans from host vectors to host vectors, and NumPy's view of their data.

#pragma once

#include "gpukernels/reductions/extremes.hpp"
#include "gpukernels/reductions/scans.hpp"
#include "tests/gpukernels/special_values.hpp"

namespace test {

struct Shape {
  size_t stride, length, pages;

  size_t size() const { return stride * length * pages; }
};

inline std::ostream& operator<<(std::ostream& out, Shape const& shape) {
  return out << '(' << shape.stride << ", " << shape.length << ", " << shape.pages << ')';
}

// Every kernel, with whole and partial blocks, and enough of them to fold or step a small grid.
inline constexpr Shape shapes[] = {{1, 1, 700},  {1, 3, 200}, {1, 128, 5}, {1, 129, 7}, {1, 257, 4},
                                   {1, 1000, 2}, {3, 1, 2},   {3, 7, 5},   {900, 3, 3}};

// Sets x to an array of that shape, with whole numbers from -50 to 49.
inline void setWholeNumbers(Python& py, Shape const& shape) {
  py.run("x = np.random.default_rng(1).integers(-50, 50, " + testing::PrintToString(shape) +
         ").astype(float)");
}

inline size_t linesOf(size_t n, size_t length, size_t stride) {
  return stride == 1 ? (n + length - 1) / length : n / length / stride * stride;
}

// Give no stride to an operation that takes none.
template <class Operation, class T, class Out = T, class... Stride>
HostVector<Out> reduce(HostVector<T> const& values, size_t length, Stride... stride) {
  DeviceArray<T> const in(values);
  DeviceArray<Out> const out(linesOf(in.size(), length, (1 * ... * stride)));
  typename Operation::template Invoker<T>()(nullptr, out.data(), in.data(), in.size(), length, stride...);
  return out.read();
}

template <class Operation, class T>
std::pair<HostVector<T>, Doubles> reduceWithIndex(HostVector<T> const& values, size_t length,
                                                  size_t stride = 1, size_t chunks = 1) {
  DeviceArray<T> const in(values), out(linesOf(in.size(), length, stride));
  DeviceArray<double> const index(out.size());
  typename Operation::template Invoker<T>()(nullptr, out.data(), index.data(), in.data(), in.size(), length,
                                            chunks, stride);
  return {out.read(), index.read()};
}

template <class Operation, class T>
HostVector<T> scan(HostVector<T> const& values, size_t length, size_t stride = 1) {
  DeviceArray<T> const data(values), totals(linesOf(data.size(), length, stride));
  typename Operation::template Invoker<T>()(nullptr, totals.data(), data.data(), data.size(), length, stride);
  return data.read();
}

// Scans lines of `chunks` times `length` in three calls.
template <class Operation, class Adjust, class T>
HostVector<T> scanInChunks(HostVector<T> const& values, size_t length, size_t chunks, size_t stride) {
  size_t const n = values.size();
  DeviceArray<T> const data(values), totals(n / length), lineTotals(n / length / chunks);
  typename Operation::template Invoker<T> const firstPass{};
  firstPass(nullptr, totals.data(), data.data(), n, length, stride);
  firstPass(nullptr, lineTotals.data(), totals.data(), n / length, chunks, stride);
  typename Adjust::template Invoker<T>()(nullptr, totals.data(), data.data(), n, length, chunks, stride);
  return data.read();
}

}  // namespace test
