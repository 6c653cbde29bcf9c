#include "gpukernels/elmath/cast.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

template <class Out, class In>
struct CastKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Out* out, In const* in) {
    if (!it.isInside()) return;
    out[it.index] = gpucommon::castNumeric<Out>(device::load(in + it.index));
  }
};

template <class Out, class In>
void cast(cudaStream_t stream, size_t n, Out* out, In const* in) {
  if constexpr (std::is_same_v<Out, In>) {
    cudaMemcpyAsync(out, in, n * sizeof(Out), cudaMemcpyDeviceToDevice, stream);
  } else {
    elementwise::launchWithDeviceFunctor<CastKernel<Out, In>>(stream, n, out, in);
  }
}

}  // namespace

template <class Out, class In>
void CastToReal::Invoker<Out, In>::operator()(cudaStream_t stream, size_t n, Out* out, In const* in) const {
  cast(stream, n, out, in);
}

template <class Out, class In>
void CastToComplex::Invoker<Out, In>::operator()(cudaStream_t stream, size_t n, Out* out,
                                                 In const* in) const {
  cast(stream, n, out, in);
}

VX_INSTANTIATE(CastToReal, VX_REAL_TYPES, VX_REAL_AND_LOGICAL_TYPES)
VX_INSTANTIATE(CastToComplex, VX_COMPLEX_TYPES, VX_ALL_TYPES)

}  // namespace gpuruntime
