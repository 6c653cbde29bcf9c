#include "gpukernels/elmath/cast.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/error_flag.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace {

using gpucommon::castNumeric;
using gpucommon::CUDATraitsDetail::isNaNImpl;

template <class In>
struct CastToBoolKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, bool* out, In const* in) {
    if (!it.isInside()) return;
    In const value = in[it.index];
    if (isNaNImpl(value)) recordError(gpucommon::PtxError::NaNToLogical);
    out[it.index] = castNumeric<bool>(value);
  }
};

template <class In>
struct CastBoolAllowNaN {
  static VX_DEVICE bool apply(In value, bool nanValue) {
    return isNaNImpl(value) ? nanValue : castNumeric<bool>(value);
  }
};

template <class In>
struct CastToBoolAllowNaNKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, bool* out, In const* in, bool nanValue) {
    if (!it.isInside()) return;
    out[it.index] = CastBoolAllowNaN<In>::apply(in[it.index], nanValue);
  }
};

// Outside the call operator, where the lambda would be exported along with it.
template <class In>
void castToBool(cudaStream_t stream, size_t n, bool* out, In const* in) {
  runChecked(stream,
             [&] { return elementwise::launchWithDeviceFunctor<CastToBoolKernel<In>>(stream, n, out, in); });
}

}  // namespace

template <class In>
void CastToBool::Invoker<In>::operator()(cudaStream_t stream, size_t n, bool* out, In const* in) const {
  castToBool(stream, n, out, in);
}

int CastToBool::getErrorFlag(cudaStream_t stream) const { return readErrorFlag(stream); }

template <class In>
void CastToBoolAllowNaN::Invoker<In>::operator()(cudaStream_t stream, size_t n, bool* out, In const* in,
                                                 bool nanValue) const {
  elementwise::launchWithDeviceFunctor<CastToBoolAllowNaNKernel<In>>(stream, n, out, in, nanValue);
}

VX_INSTANTIATE(CastToBool, VX_REAL_TYPES)
VX_INSTANTIATE(CastToBoolAllowNaN, VX_NUMERIC_TYPES)

}  // namespace gpuruntime
