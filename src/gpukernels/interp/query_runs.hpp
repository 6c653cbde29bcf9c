// The launch of the kernels that give each thread ten queries, a block's width apart.

#pragma once

#include "gpukernels/interp/nest.hpp"
#include "gpukernels/launcher/fixed_block.hpp"

namespace gpuruntime::interp {

inline constexpr size_t runBlockSize = 128;
inline constexpr size_t queriesPerRun = 10;

template <class Kernel, class... Args>
void launchQueryRuns(cudaStream_t stream, size_t nQueries, Args... args) {
  size_t const nThreads = gpucommon::hostDeviceMath::ceiledIntegerDivision(nQueries, queriesPerRun);
  fixed1dblock::launchWithDeviceFunctor<Kernel>(stream, nThreads, runBlockSize, nQueries, args...);
}

VX_DEVICE size_t firstQueryOfRun(cuda::Fixed1DBlockIterator const& it) {
  return it.blockIndex * runBlockSize * queriesPerRun + it.threadX;
}

// Calls visit(i) for the thread's queries.
template <class Visit>
VX_DEVICE void forEachQueryOfRun(cuda::Fixed1DBlockIterator const& it, size_t nQueries, Visit visit) {
  size_t i = firstQueryOfRun(it);
  VX_NO_UNROLL
  for (size_t s = 0; s < queriesPerRun && i < nQueries; ++s, i += runBlockSize) visit(i);
}

// Computes the thread's points of a non-compact query set.
template <size_t D, class GridT, class T1, class T2, size_t capacity>
VX_DEVICE void interpolateRunOfPoints(cuda::Fixed1DBlockIterator const& it, size_t nQueries,
                                      Problem<GridT, T1, T2, capacity> const& problem,
                                      size_t const* valueSz) {
  if (firstQueryOfRun(it) >= nQueries) return;
  PointInterpolator<D, GridT> interpolator(problem.grids.data(), valueSz);
  forEachQueryOfRun(it, nQueries, [&](size_t i) { problem.out[i] = interpolator.valueAt(problem, i); });
}

}  // namespace gpuruntime::interp
