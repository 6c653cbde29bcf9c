// The three-dimensional kernels and their launches. The source file for grid vectors and the one for colon
// grids both include this, and so each has constant memory of its own.

#pragma once

#include "gpukernels/interp/extents.hpp"
#include "gpukernels/interp/query_runs.hpp"
#include "gpukernels/launcher/elementwise.hpp"

namespace gpuruntime {

namespace interp {
// Each kernel has its own array, so a compact and a non-compact launch cannot overwrite each
// other's extents. Only the first three entries are filled and read.
VX_CONSTANT_SYMBOL Extents interpValueSz;
VX_CONSTANT_SYMBOL Extents interpValueSzNcpQ;
}  // namespace interp

namespace {

template <class T2, class GridT, class T1>
struct Interp3DKernel_CompactQuery {
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it,
                              interp::Problem<GridT, T1, T2, 3> const& problem, long long const* binIdx) {
    if (!it.isInside()) return;
    // The launch runs over the lengths of the query vectors, so the iterator already holds them
    // and the thread's index in each. Only the extents of the values have to come from constant
    // memory.
    size_t const querySz[] = {it.nx, it.ny, it.nz}, index[] = {it.x, it.y, it.z};
    problem.out[it.linearIndex()] = interp::interpolateCompact<3>(
        problem, interp::interpValueSz, binIdx, querySz, [&](size_t d) { return index[d]; });
  }
};

template <class T2, class GridT, class T1>
struct Interp3DKernel_NonCompactQuery {
  static VX_DEVICE void apply(cuda::Fixed1DBlockIterator const& it, size_t nQueries,
                              interp::Problem<GridT, T1, T2, 3> const& problem) {
    // The thread's points lie 128 apart: thread 5 of block 0 does 5, 133, 261 and so on, ten at
    // most, while they stay below nQueries.
    interp::interpolateRunOfPoints<3>(it, nQueries, problem, interp::interpValueSzNcpQ);
  }
};

template <class GridT, class T1, class T2>
void Interp3dKernel_CompactQuery_Invoker(cudaStream_t stream,
                                         interp::Problem<GridT, T1, T2, 3> const& problem,
                                         size_t const* valueSz, long long const* binIdx,
                                         size_t const* querySz) {
  // The copy is queued on the kernel's own stream ahead of the launch, so the kernel reads these
  // extents and not those of an earlier call. If it fails, nothing is launched and `out` is left
  // as it was.
  if (interp::copyExtents(interp::interpValueSz, valueSz, 3, stream,
                          "Interp3d compact query kernel failed to copy valueSz to constant memory")) {
    elementwise3d::launchWithDeviceFunctor<Interp3DKernel_CompactQuery<T2, GridT, T1>>(
        stream, querySz[0], querySz[1], querySz[2], problem, binIdx);
  }
}

template <class GridT, class T1, class T2>
void Interp3dKernel_NonCompactQuery_Invoker(cudaStream_t stream,
                                            interp::Problem<GridT, T1, T2, 3> const& problem,
                                            size_t const* valueSz, size_t nQueries) {
  if (interp::copyExtents(interp::interpValueSzNcpQ, valueSz, 3, stream,
                          "Interp3d Noncompact query kernel failed to copy valueSz to constant memory")) {
    // With ten points to a thread, 1280 points ask for 128 threads.
    interp::launchQueryRuns<Interp3DKernel_NonCompactQuery<T2, GridT, T1>>(stream, nQueries, problem);
  }
}

}  // namespace
}  // namespace gpuruntime
