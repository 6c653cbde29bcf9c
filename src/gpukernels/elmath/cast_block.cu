#include "gpukernels/elmath/cast.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

template <class Out, class In>
struct CastBlockKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Out* out, In const* in, size_t outOffset,
                              size_t outLeadingDim, size_t blockRows) {
    if (!it.isInside()) return;
    size_t const row = it.index % blockRows;
    size_t const column = it.index / blockRows;
    out[outOffset + row + column * outLeadingDim] = gpucommon::castNumeric<Out>(device::load(in + it.index));
  }
};

}  // namespace

template <class Out, class In>
void CastBlockToReal::Invoker<Out, In>::operator()(cudaStream_t stream, size_t n, Out* out, In const* in,
                                                   size_t outOffset, size_t outLeadingDim,
                                                   size_t blockRows) const {
  elementwise::launchWithDeviceFunctor<CastBlockKernel<Out, In>>(stream, n, out, in, outOffset, outLeadingDim,
                                                                 blockRows);
}

template <class Out, class In>
void CastBlockToComplex::Invoker<Out, In>::operator()(cudaStream_t stream, size_t n, Out* out, In const* in,
                                                      size_t outOffset, size_t outLeadingDim,
                                                      size_t blockRows) const {
  elementwise::launchWithDeviceFunctor<CastBlockKernel<Out, In>>(stream, n, out, in, outOffset, outLeadingDim,
                                                                 blockRows);
}

VX_INSTANTIATE(CastBlockToReal, VX_REAL_TYPES, VX_REAL_AND_LOGICAL_TYPES)
VX_INSTANTIATE(CastBlockToComplex, VX_COMPLEX_TYPES, VX_ALL_TYPES)

}  // namespace gpuruntime
