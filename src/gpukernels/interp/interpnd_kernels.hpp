// The kernels for four and five dimensions, and their launches. The source file for grid vectors and the one
// for colon grids both include this, and so each has constant memory of its own.

#pragma once

#include "gpukernels/interp/extents.hpp"
#include "gpukernels/interp/query_runs.hpp"

namespace gpuruntime {

namespace interp {
// The launches here are one-dimensional, so the compact kernel must rebuild its index in each
// query vector from these lengths. In three dimensions the iterator supplies them.
VX_CONSTANT_SYMBOL Extents interpQuerySz;
VX_CONSTANT_SYMBOL Extents interpValueSz;
VX_CONSTANT_SYMBOL Extents interpValueSzNcpQ;
}  // namespace interp

namespace {

template <class GridT, class T1, class T2>
using NDProblem = interp::Problem<GridT, T1, T2, interp::maxDimensions>;

// The first ndims entries of the caller's array, as far as they fit, and null for the rest.
template <class T>
std::array<T const*, interp::maxDimensions> perDimension(T const** pointers, size_t ndims) {
  std::array<T const*, interp::maxDimensions> result{};
  // Too many dimensions are turned down only when the extents are copied, after the problem has
  // been built, so this loop needs the bound on result.size() as well.
  for (size_t d = 0; d < ndims && d < result.size(); ++d) result[d] = pointers[d];
  return result;
}

// The number of combinations: lengths {4, 3, 2, 5} give 120. An empty query vector makes it 0, and
// nQueryDims = 0 gives 1.
inline size_t compactQueryCount(size_t const* querySz, size_t nQueryDims) {
  size_t count = 1;
  for (size_t d = 0; d < nQueryDims; ++d) count *= querySz[d];
  return count;
}

template <class T2, class GridT, class T1>
struct InterpNDKernel_CompactQuery {
  template <size_t D>
  static VX_DEVICE void run(cuda::Fixed1DBlockIterator const& it, size_t nQueries,
                            NDProblem<GridT, T1, T2> const& problem, long long const* binIdx) {
    interp::forEachQueryOfRun(it, nQueries, [&](size_t i) {
      auto const indexOf = [&](size_t d) {
        // The first dimension runs fastest. With lengths {4, 3, 2, 5}, i = 50 gives 50 % 4 = 2, 50
        // / 4 % 3 = 0, 50 / 12 % 2 = 0 and 50 / 24 % 5 = 2. The arithmetic is in 32 bits, hence
        // the limit on the number of results.
        return interp::computeCoordFromLinIdx(i, interp::interpQuerySz, d);
      };
      problem.out[i] = interp::interpolateCompact<D>(problem, interp::interpValueSz, binIdx,
                                                     interp::interpQuerySz, indexOf);
    });
  }

  static VX_DEVICE void apply(cuda::Fixed1DBlockIterator const& it, size_t nQueries,
                              NDProblem<GridT, T1, T2> const& problem, long long const* binIdx,
                              size_t ndims) {
    // D sizes the arrays of steps and the depth of the nest, so the run-time count is turned into
    // a constant here. Any other count matches neither line and writes nothing.
    if (ndims == 4) run<4>(it, nQueries, problem, binIdx);
    if (ndims == 5) run<5>(it, nQueries, problem, binIdx);
  }
};

template <class T2, class GridT, class T1>
struct InterpNDKernel_NonCompactQuery {
  static VX_DEVICE void apply(cuda::Fixed1DBlockIterator const& it, size_t nQueries,
                              NDProblem<GridT, T1, T2> const& problem, size_t ndims) {
    if (ndims == 4) interp::interpolateRunOfPoints<4>(it, nQueries, problem, interp::interpValueSzNcpQ);
    if (ndims == 5) interp::interpolateRunOfPoints<5>(it, nQueries, problem, interp::interpValueSzNcpQ);
  }
};

template <class GridT, class T1, class T2>
void InterpndKernel_CompactQuery_Invoker(cudaStream_t stream, NDProblem<GridT, T1, T2> const& problem,
                                         size_t const* valueSz, long long const* binIdx,
                                         size_t const* querySz, size_t nQueries, size_t ndims) {
  // With ndims above maxDimensions this first copy already fails, and the && then skips the second
  // copy and the launch, so one notice is printed. Both copies are queued ahead of the kernel on
  // its stream.
  if (interp::copyExtents(interp::interpQuerySz, querySz, ndims, stream,
                          "Interpnd compact query kernel failed to copy querySz to constant memory") &&
      interp::copyExtents(interp::interpValueSz, valueSz, ndims, stream,
                          "Interpnd compact query kernel failed to copy valueSz to constant memory")) {
    // nQueries has to be the product of the first ndims entries of querySz, since the kernel
    // splits each number below it into one index per dimension.
    interp::launchQueryRuns<InterpNDKernel_CompactQuery<T2, GridT, T1>>(stream, nQueries, problem, binIdx,
                                                                        ndims);
  }
}

template <class GridT, class T1, class T2>
void InterpndKernel_NonCompactQuery_Invoker(cudaStream_t stream, NDProblem<GridT, T1, T2> const& problem,
                                            size_t const* valueSz, size_t nQueries, size_t ndims) {
  if (interp::copyExtents(interp::interpValueSzNcpQ, valueSz, ndims, stream,
                          "Interpnd Noncompact query kernel failed to copy valueSz to constant memory")) {
    interp::launchQueryRuns<InterpNDKernel_NonCompactQuery<T2, GridT, T1>>(stream, nQueries, problem, ndims);
  }
}

}  // namespace
}  // namespace gpuruntime
