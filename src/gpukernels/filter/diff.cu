#include "gpukernels/filter/diff.hpp"

#include <limits>

#include "gpukernels/filter/plain_arithmetic.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

template <class T>
VX_DEVICE T difference(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    constexpr T lowest = std::numeric_limits<T>::min();
    constexpr T highest = std::numeric_limits<T>::max();
    // The bound is moved instead of the result, which has no wider type to be held in.
    if (b > 0) return a < lowest + b ? lowest : static_cast<T>(a - b);
    return a > highest + b ? highest : static_cast<T>(a - b);
  } else {
    return gpucommon::plain::subtract(a, b);
  }
}

template <class T>
struct DiffKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, T const* in, size_t stride,
                              size_t length) {
    if (!it.isInside()) return;
    // Each page of the input is `stride` elements longer than one of the output.
    size_t const page = it.index / (stride * length);
    size_t const source = it.index + page * stride;
    out[it.index] = difference(in[source + stride], in[source]);
  }
};

}  // namespace

template <class T>
void Diff::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t stride, size_t length,
                                  size_t n) const {
  elementwise::launchWithDeviceFunctor<DiffKernel<T>>(stream, n, out, in, stride, length);
}

VX_INSTANTIATE(Diff, VX_REAL_AND_FLOAT_COMPLEX_TYPES)

}  // namespace gpuruntime
