#include "gpukernels/build/fill.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

template <class T>
struct EyeKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, size_t rows) {
    if (!it.isInside()) return;
    out[it.index * (rows + 1)] = gpucommon::castNumeric<T>(1);
  }
};

template <class T>
struct GenericOnesKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, T value) {
    if (!it.isInside()) return;
    out[it.index] = value;
  }
};

template <class T>
struct FillArrayWithRunningIndexKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, size_t repeat, size_t cycle,
                              T base) {
    if (!it.isInside()) return;
    // Not index % (repeat * cycle), whose divisor could wrap to 0.
    T const count = static_cast<T>(it.index / repeat % cycle);
    if constexpr (std::is_integral_v<T>) {
      out[it.index] = device::wrappingAdd(count, base);
    } else {
      out[it.index] = count + base;
    }
  }
};

}  // namespace

template <class T>
void Eye::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, size_t rows) const {
  elementwise::launchWithDeviceFunctor<EyeKernel<T>>(stream, n, out, rows);
}

template <class T>
void GenericOnes::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, T value) const {
  elementwise::launchWithDeviceFunctor<GenericOnesKernel<T>>(stream, n, out, value);
}

template <class T>
void FillArrayWithRunningIndex::Invoker<T>::operator()(cudaStream_t stream, size_t n, T* out, size_t repeat,
                                                       size_t cycle, T base) const {
  elementwise::launchWithDeviceFunctor<FillArrayWithRunningIndexKernel<T>>(stream, n, out, repeat, cycle,
                                                                           base);
}

VX_INSTANTIATE(Eye, VX_ALL_TYPES)
VX_INSTANTIATE(GenericOnes, (ulonglong2)(unsigned long long))
VX_INSTANTIATE(FillArrayWithRunningIndex, (int)(double))

}  // namespace gpuruntime
