#include "gpukernels/interp/grids.hpp"

#include <cmath>
#include <optional>

#include "gpukernels/interp/extents.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace interp {

VX_CONSTANT_SYMBOL Extents interpDataSz;
VX_CONSTANT_SYMBOL Extents inDataSz;

VX_DEVICE_SYMBOL unsigned dHasInfNaNOrNotStrictlyIncreasing;

// 1 until a mismatch is seen.
VX_DEVICE_SYMBOL unsigned dCartesian2DGrid;
VX_DEVICE_SYMBOL unsigned dCartesian3DGrid;
VX_DEVICE_SYMBOL unsigned dCartesianNDGrid;

namespace {

// The bits of dHasInfNaNOrNotStrictlyIncreasing.
constexpr unsigned hasInfOrNaN = 0x10000;
constexpr unsigned notIncreasing = 0x1;

template <class T>
struct CopyToVector {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, T const* in, size_t dim,
                              size_t total) {
    if (!it.isInside()) return;
    size_t const source = getStride(interpDataSz, dim) * it.index;
    if (source < total) out[it.index] = __ldg(in + source);
  }
};

template <class T>
struct CheckInfNaNAndStrictlyIncreasing {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T const* x) {
    if (!it.isInside()) return;
    T const element = __ldg(x + it.index);
    unsigned findings = std::isfinite(element) ? 0 : hasInfOrNaN;
    if (it.index + 1 < it.numElements && element >= __ldg(x + it.index + 1)) findings |= notIncreasing;
    if (findings != 0) atomicOr(&dHasInfNaNOrNotStrictlyIncreasing, findings);
  }
};

template <class T>
VX_DEVICE void clearUnlessEqual(unsigned* flag, T const* a, T const* b) {
  if (__ldg(a) != __ldg(b)) atomicAnd(flag, 0u);
}

template <class T>
struct Verify2DCartesianGrid {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T const* coordinates,
                              T const* gridVector, size_t dim) {
    if (!it.isInside()) return;
    clearUnlessEqual(&dCartesian2DGrid, coordinates + it.linearIndex(),
                     gridVector + (dim == 0 ? it.x : it.y));
  }
};

template <class T>
struct Verify3DCartesianGrid {
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it, T const* coordinates,
                              T const* gridVector, size_t dim) {
    if (!it.isInside()) return;
    size_t const index = dim == 0 ? it.x : dim == 1 ? it.y : it.z;
    clearUnlessEqual(&dCartesian3DGrid, coordinates + it.linearIndex(), gridVector + index);
  }
};

template <class T>
struct VerifyNDCartesianGrid {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T const* coordinates, T const* gridVector,
                              size_t dim) {
    if (!it.isInside()) return;
    clearUnlessEqual(&dCartesianNDGrid, coordinates + it.index,
                     gridVector + computeCoordFromLinIdx(it.index, inDataSz, dim));
  }
};

// Sets the device's word, launches, and reads the word back. There is no result if any of that fails.
template <class Launch>
std::optional<unsigned> runCheck(unsigned& symbol, unsigned word, Launch launch) {
  bool const done = cudaMemcpyToSymbol(symbol, &word, sizeof word) == cudaSuccess &&
                    launch() == cudaSuccess &&
                    cudaMemcpyFromSymbol(&word, symbol, sizeof word) == cudaSuccess;
  return done ? std::optional(word) : std::nullopt;
}

template <class Launch>
bool flagSurvives(unsigned& flag, Launch launch) {
  return runCheck(flag, 1, launch).value_or(0) != 0;
}

}  // namespace
}  // namespace interp

namespace {

template <class T>
void copyToVectorKernel_Invoker(cudaStream_t stream, T* out, T const* in, size_t dim, size_t const* sizes,
                                size_t nSizes, size_t total) {
  if (!interp::copyExtents(interp::interpDataSz, sizes, nSizes, stream, "Failed to copy to constant memory"))
    return;
  elementwise::launchWithDeviceFunctor<interp::CopyToVector<T>>(stream, sizes[dim], out, in,
                                                                dim < nSizes ? dim : nSizes, total);
}

template <class T>
bool verify2DCartesianGrid_Invoker(cudaStream_t stream, T const* coordinates, T const* gridVector, size_t dim,
                                   size_t const* sizes) {
  return interp::flagSurvives(interp::dCartesian2DGrid, [&] {
    return elementwise2d::launchWithDeviceFunctor<interp::Verify2DCartesianGrid<T>>(
        stream, sizes[0], sizes[1], coordinates, gridVector, dim);
  });
}

template <class T>
bool verify3DCartesianGrid_Invoker(cudaStream_t stream, T const* coordinates, T const* gridVector, size_t dim,
                                   size_t const* sizes) {
  return interp::flagSurvives(interp::dCartesian3DGrid, [&] {
    return elementwise3d::launchWithDeviceFunctor<interp::Verify3DCartesianGrid<T>>(
        stream, sizes[0], sizes[1], sizes[2], coordinates, gridVector, dim);
  });
}

template <class T>
bool verifyNDCartesianGrid_Invoker(cudaStream_t stream, T const* coordinates, T const* gridVector, size_t dim,
                                   size_t const* sizes, size_t nSizes) {
  if (!interp::copyExtents(interp::inDataSz, sizes, nSizes, stream)) return false;
  size_t const n = interp::getStride(sizes, nSizes);
  return interp::flagSurvives(interp::dCartesianNDGrid, [&] {
    return elementwise::launchWithDeviceFunctor<interp::VerifyNDCartesianGrid<T>>(stream, n, coordinates,
                                                                                  gridVector, dim);
  });
}

}  // namespace

template <class T>
void CopyToVector::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t dim,
                                          size_t const* sizes, size_t nSizes, size_t total) const {
  copyToVectorKernel_Invoker(stream, out, in, dim, sizes, nSizes, total);
}

template <class T>
std::pair<bool, bool> CheckInfNaNAndStrictlyIncreasing::Invoker<T>::operator()(cudaStream_t stream,
                                                                               T const* x,
                                                                               size_t const& n) const {
  auto const findings = interp::runCheck(interp::dHasInfNaNOrNotStrictlyIncreasing, 0, [&] {
    return elementwise::launchWithDeviceFunctor<interp::CheckInfNaNAndStrictlyIncreasing<T>>(stream, n, x);
  });
  if (!findings) return {true, true};
  return {(*findings & interp::hasInfOrNaN) != 0, (*findings & interp::notIncreasing) != 0};
}

template <class T>
bool VerifyNDCartesianGrid::Invoker<T>::operator()(cudaStream_t stream, T const* coordinates,
                                                   T const* gridVector, size_t dim, size_t const* sizes,
                                                   size_t nSizes) const {
  switch (nSizes) {
    case 2: return verify2DCartesianGrid_Invoker(stream, coordinates, gridVector, dim, sizes);
    case 3: return verify3DCartesianGrid_Invoker(stream, coordinates, gridVector, dim, sizes);
    default: return verifyNDCartesianGrid_Invoker(stream, coordinates, gridVector, dim, sizes, nSizes);
  }
}

VX_INSTANTIATE(CopyToVector, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(CheckInfNaNAndStrictlyIncreasing, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(VerifyNDCartesianGrid, VX_FLOAT_REAL_TYPES)

}  // namespace gpuruntime
