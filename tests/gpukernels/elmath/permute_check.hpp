// Compares a permutation with NumPy's.

#pragma once

#include "gpukernels/elmath/permute.hpp"
#include "tests/gpukernels/movement.hpp"

namespace test {

using Extents = std::vector<std::size_t>;

// Like a real caller, this leaves out the 1s at the end of both lists of extents.
template <class Types = gpuruntime::TypeList<float>>
void checkPermute(Extents inSize, Extents const& order) {
  SCOPED_TRACE(testing::PrintToString(inSize) + " by " + testing::PrintToString(order));
  LayoutPython py;
  py.set("shape", inSize);
  py.set("order", order);
  py.run("permuted = numbered(*shape.tolist()).transpose(order.astype(int) - 1)");
  auto outSize = py.get<std::size_t>("permuted.shape");
  for (Extents* extents : {&inSize, &outSize}) {
    while (!extents->empty() && extents->back() == 1) extents->pop_back();
  }
  auto const sources = py.get<long>("permuted");
  expectMoves<Types>(sources.size(), sources, [&]<class T>(T* out, T const* in) {
    gpuruntime::Permute::Invoker<T>()(nullptr, out, outSize.size(), outSize.data(), in, inSize.size(),
                                      inSize.data(), order.size(), order.data());
  });
}

}  // namespace test
