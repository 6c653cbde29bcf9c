#include "gpukernels/build/colon.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/arithmetic.hpp"

namespace gpuruntime {
namespace {

// The sum of like signs could overflow, and so could the difference of unlike ones.
VX_DEVICE double midpoint(double a, double b) {
  bool const likeSigns = (a >= 0 && b >= 0) || (a <= 0 && b <= 0);
  return likeSigns ? std::fma(b - a, 0.5, a) : (a + b) * 0.5;
}

template <class T>
struct ColonKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, double start, double step,
                              double end) {
    if (!it.isInside()) return;
    size_t const fromStart = it.index;
    size_t const fromEnd = it.numElements - 1 - it.index;
    out[it.index] = device::narrowTo<T>(fromStart < fromEnd   ? start + static_cast<double>(fromStart) * step
                                        : fromStart > fromEnd ? end - static_cast<double>(fromEnd) * step
                                                              : midpoint(start, end));
  }
};

template <class T>
struct IntColonKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, double start, double step) {
    if (!it.isInside()) return;
    out[it.index] = device::narrowTo<T>(std::fma(static_cast<double>(it.index), step, start));
  }
};

}  // namespace

template <class T>
void Colon::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, double start, double step,
                                   double end) const {
  elementwise::launchWithDeviceFunctor<ColonKernel<T>>(stream, n, out, start, step, end);
}

template <class T>
void IntColon::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, double start,
                                      double step) const {
  elementwise::launchWithDeviceFunctor<IntColonKernel<T>>(stream, n, out, start, step);
}

VX_INSTANTIATE(Colon, VX_REAL_TYPES)
VX_INSTANTIATE(IntColon, VX_REAL_TYPES)

}  // namespace gpuruntime
