#include "gpukernels/elmath/matrix_checks.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/traits.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

// Set by a thread that finds a violation; the others then skip their work.
VX_DEVICE_SYMBOL int D_NOSYMMETRIC_FLAG;
VX_DEVICE_SYMBOL int D_INT_FLAG;

namespace {

using namespace gpucommon::CUDATraitsDetail;

template <class T>
VX_DEVICE T mirrored(T value, [[maybe_unused]] bool conjugate, bool negate) {
  if constexpr (gpucommon::isComplex<T>) {
    return {negate ? -value.x : value.x, negate != conjugate ? -value.y : value.y};
  } else {
    return negate ? -value : value;
  }
}

struct IsSymmetricKernel {
  template <class T>
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T const* matrix, bool conjugate,
                              bool negate) {
    if (!it.isInside() || it.y > it.x || device::loadRelaxed(&D_NOSYMMETRIC_FLAG)) return;
    T const mirror = mirrored(matrix[it.y + it.x * it.nx], conjugate, negate);
    if (!isequalImpl(matrix[it.linearIndex()], mirror)) atomicOr(&D_NOSYMMETRIC_FLAG, 1);
  }
};

template <bool zeroAbove, bool zeroBelow>
struct ZeroTrianglesKernel {
  template <class T>
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T const* matrix) {
    bool const mustBeZero = (zeroAbove && it.x < it.y) || (zeroBelow && it.x > it.y);
    if (!it.isInside() || !mustBeZero || device::loadRelaxed(&D_INT_FLAG)) return;
    if (!isZeroImpl(matrix[it.linearIndex()])) atomicOr(&D_INT_FLAG, 1);
  }
};

using IsDiagKernel = ZeroTrianglesKernel<true, true>;
using IsTrilKernel = ZeroTrianglesKernel<true, false>;
using IsTriuKernel = ZeroTrianglesKernel<false, true>;

// Whether the kernel ran and left the symbol `flag` clear.
template <class Kernel, class... Args>
bool CommonInvoker(int& flag, cudaStream_t stream, size_t rows, size_t cols, Args... args) {
  static constexpr int clear = 0;
  int violated = 0;
  return cudaMemcpyToSymbolAsync(flag, &clear, sizeof clear, 0, cudaMemcpyHostToDevice, stream) ==
             cudaSuccess &&
         elementwise2d::launchWithDeviceFunctor<Kernel>(stream, rows, cols, args...) == cudaSuccess &&
         cudaMemcpyFromSymbolAsync(&violated, flag, sizeof violated, 0, cudaMemcpyDeviceToHost, stream) ==
             cudaSuccess &&
         cudaStreamSynchronize(stream) == cudaSuccess && violated == 0;
}

}  // namespace

template <class T>
bool IsSymmetric::Invoker<T>::operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols,
                                         bool conjugate, bool negate) const {
  if (rows != cols) return rows == 0 || cols == 0;
  return CommonInvoker<IsSymmetricKernel>(D_NOSYMMETRIC_FLAG, stream, rows, cols, matrix, conjugate, negate);
}

template <class T>
bool IsDiag::Invoker<T>::operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols) const {
  return CommonInvoker<IsDiagKernel>(D_INT_FLAG, stream, rows, cols, matrix);
}

template <class T>
bool IsTril::Invoker<T>::operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols) const {
  return CommonInvoker<IsTrilKernel>(D_INT_FLAG, stream, rows, cols, matrix);
}

template <class T>
bool IsTriu::Invoker<T>::operator()(cudaStream_t stream, T const* matrix, size_t rows, size_t cols) const {
  return CommonInvoker<IsTriuKernel>(D_INT_FLAG, stream, rows, cols, matrix);
}

VX_INSTANTIATE(IsSymmetric, VX_FLOAT_TYPES)
VX_INSTANTIATE(IsDiag, VX_FLOAT_TYPES)
VX_INSTANTIATE(IsTril, VX_FLOAT_TYPES)
VX_INSTANTIATE(IsTriu, VX_FLOAT_TYPES)

}  // namespace gpuruntime
